#!/usr/bin/env python3
"""Scrivlet beside CopyQ, measured in one run under the same X display: capture latency,
idle CPU, memory with 0, 1,000, 10,000 and 100,000 clips (beside a bare WebKitGTK window) and
per clip, time from start to the history being listed, and search per keystroke. Prints one
table and never fails on a figure.

Usage (inside a desktop session, e.g. under scripts/with-desktop-session.sh):
  peer_bench.py PROBE BARE_WEBVIEW SCRIVLET_COMMAND [--idle-seconds N] [--captures N]
                [--sizes 0,1000,10000,100000] [--skip-copyq]
PROBE is build/core/tests/scrivlet-probe; CopyQ is installed from Debian when missing.
Capture latency is taken with 0 clips and idle CPU with 1,000, when those sizes are run."""
import argparse, json, os, random, select, shutil, socket, sqlite3, statistics, subprocess, sys
import tempfile, time, uuid
from datetime import datetime, timedelta, timezone

CLK_TCK = os.sysconf("SC_CLK_TCK")
# Memory is read once the tree has settled: WebKit's UI process keeps the JavaScript strings
# of a large answer (13 MB with 10,000 clips) for about 12 s before it frees them.
SETTLE_S = 20
# Start-up varies from one run to the next: the figure is the median of this many starts.
START_RUNS = 3
IDLE_AFTER_S = 20
IDLE_CLIPBOARD = "https://www.debian.org/releases/bookworm/"
SIZES = (0, 1_000, 10_000, 100_000)
# CopyQ 6.4 keeps at most this many items: its maxitems setting stops there.
COPYQ_MOST_ITEMS = 10_000


# ---- the process tree, from /proc ----------------------------------------------------

def tree(root_pid):
    children = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                ppid = int(f.read().rsplit(")", 1)[1].split()[1])
        except (OSError, IndexError, ValueError):
            continue
        children.setdefault(ppid, []).append(int(entry))
    pids, todo = [], [root_pid]
    while todo:
        pid = todo.pop()
        pids.append(pid)
        todo += children.get(pid, [])
    return pids


def pss_mb(root_pid):
    total = 0
    for pid in tree(root_pid):
        try:
            with open(f"/proc/{pid}/smaps_rollup") as f:
                total += sum(int(line.split()[1]) for line in f if line.startswith("Pss:"))
        except OSError:
            pass
    return total / 1024


def cpu_ticks(pids):
    ticks = {}
    for pid in pids:
        try:
            with open(f"/proc/{pid}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
            ticks[pid] = int(fields[11]) + int(fields[12])  # utime + stime
        except (OSError, IndexError, ValueError):
            pass
    return ticks


def idle_cpu_percent(root_pid, seconds):
    """utime+stime of the whole tree over the window, as % of one core; a process that
    appears meanwhile counts from zero."""
    before = cpu_ticks(tree(root_pid))
    began = time.monotonic()
    time.sleep(seconds)
    after = cpu_ticks(tree(root_pid))
    elapsed = time.monotonic() - began
    used = sum(t - before.get(pid, 0) for pid, t in after.items())
    return used / CLK_TCK / elapsed * 100


def stop(process):
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


# ---- texts: what people copy ------------------------------------------------------------

WORDS = ("release build cache query invoice meeting draft budget server patch review deploy "
         "token report schedule backup migrate latency window branch merge ticket customer "
         "payment export import config cluster metric alert upload download quarter").split()
HOSTS = ("github.com docs.python.org news.ycombinator.com en.wikipedia.org example.org "
         "stackoverflow.com developer.mozilla.org www.debian.org").split()


def corpus_text(rng, i):
    kind = i % 8
    w = lambda n: " ".join(rng.choice(WORDS) for _ in range(n))
    if kind == 0:
        return f"https://{rng.choice(HOSTS)}/{rng.choice(WORDS)}/{rng.randrange(10**6)}?ref={rng.choice(WORDS)}"
    if kind == 1:
        return json.dumps({"id": rng.randrange(10**6), "name": w(2), "tags": [w(1), w(1)],
                           "active": rng.random() < 0.5, "score": round(rng.random() * 100, 2)},
                          indent=2)
    if kind == 2:
        name = rng.choice(WORDS)
        return (f"function {name}Handler(event) {{\n  const {name} = event.detail.{rng.choice(WORDS)};\n"
                f"  if (!{name}) return null;\n  return {name}.map((item) => item.{rng.choice(WORDS)});\n}}")
    if kind == 3:
        return (w(rng.randrange(6, 14)).capitalize() + ". " + w(rng.randrange(5, 12)).capitalize()
                + ".")
    if kind == 4:
        day = datetime(2025, 1, 1, tzinfo=timezone.utc) + timedelta(minutes=rng.randrange(10**6))
        return rng.choice([day.strftime("%Y-%m-%dT%H:%M:%SZ"), day.strftime("%B %d, %Y"),
                           str(int(day.timestamp()))])
    if kind == 5:
        return rng.choice([f"{rng.randrange(10**7):,}.{rng.randrange(100):02d}",
                           f"+1 415 555 {rng.randrange(10**4):04d}", f"{rng.random() * 1000:.3f}"])
    if kind == 6:
        return rng.choice([f"git commit -m \"{w(3)}\"", f"docker run --rm -p 8080:80 {rng.choice(WORDS)}:latest",
                           f"grep -rn {rng.choice(WORDS)} src/ | head -20",
                           f"{rng.choice(WORDS)}.{rng.choice(WORDS)}@example.com"])
    return (f"Traceback (most recent call last):\n  File \"{rng.choice(WORDS)}.py\", line "
            f"{rng.randrange(1, 400)}, in {rng.choice(WORDS)}\nKeyError: '{rng.choice(WORDS)}'")


CONTENT_TYPE = {0: "link", 1: "json", 2: "code", 6: "command"}
LANGUAGE = {1: "JSON", 2: "JavaScript", 6: "Shell"}


def iso(moment):
    return moment.strftime("%Y-%m-%dT%H:%M:%S.") + f"{moment.microsecond // 1000:03d}Z"


def history(count, newest_text):
    """count texts, newest first; the newest one is newest_text."""
    rng = random.Random(count)
    texts = [newest_text] + [corpus_text(rng, i) + ("" if i % 3 else f" #{i}") for i in range(1, count)]
    return texts


# ---- Scrivlet -----------------------------------------------------------------------------

class Scrivlet:
    def __init__(self, probe, command, root):
        self.probe, self.command, self.root = probe, command, root
        self.env = dict(os.environ, HOME=f"{root}/home", XDG_DATA_HOME=f"{root}/data",
                        XDG_CONFIG_HOME=f"{root}/config", XDG_CACHE_HOME=f"{root}/cache",
                        SCRIVLET_PROBE_SOCKET=f"{root}/probe.sock")
        for d in ("home", "data", "config", "cache"):
            os.makedirs(f"{root}/{d}", exist_ok=True)
        self.database = f"{root}/data/com.scrivlet.desktop/scrivlet.sqlite3"
        self.process = None

    def seed(self, texts):
        """Rows in the schema the core creates (scrivlet-command lays it down)."""
        subprocess.run([self.command, "clips_list"], env=self.env, check=True,
                       stdout=subprocess.DEVNULL)
        now = datetime.now(timezone.utc)
        rows = []
        for i, text in enumerate(texts):
            kind = i % 8
            when = iso(now - timedelta(minutes=7 * i + 1))
            rows.append((str(uuid.uuid4()), " ".join(text.split())[:80], text, " ".join(text.split()),
                         CONTENT_TYPE.get(kind, "text"), None, when, when, when, 1 + i % 3,
                         int(i % 50 == 7), 0, None, "[]", LANGUAGE.get(kind), None, None, None, 0))
        with sqlite3.connect(self.database) as db:
            db.executemany("INSERT INTO clips VALUES (" + ",".join("?" * 19) + ")", rows)

    def start(self):
        # A socket file left by the last run would keep the new one from listening.
        if os.path.exists(f"{self.root}/probe.sock"):
            os.remove(f"{self.root}/probe.sock")
        began = time.time()
        self.process = subprocess.Popen([self.probe], env=self.env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        return began

    def evaluate(self, body, timeout=600):
        with socket.socket(socket.AF_UNIX) as s:
            s.settimeout(timeout)
            s.connect(f"{self.root}/probe.sock")
            s.sendall((json.dumps(body) + "\n").encode())
            answer = json.loads(b"".join(iter(lambda: s.recv(65536), b"")))
        if not answer.get("ok"):
            raise RuntimeError(answer.get("error"))
        return answer["value"]

    def wait_for(self, body, deadline_s=120):
        """Polls the page until body returns something other than null."""
        end = time.time() + deadline_s
        while time.time() < end:
            try:
                value = self.evaluate(body, timeout=deadline_s)
                if value is not None:
                    return value
            except (OSError, RuntimeError, ValueError):
                pass
            time.sleep(0.01)
        raise TimeoutError("the page never answered")

    def wait_listed(self, marker):
        """Wall-clock time (s) at which an entry holding marker entered the DOM. A mutation
        observer set up on the first answer stamps it, so polling adds no delay."""
        stamp = self.wait_for("""
            if (!location.href.startsWith('scrivlet:') || !document.body) return null;
            const shown = () => [...document.querySelectorAll(
                '.recent-clip__label, .timeline-entry__content')].some(
                (e) => e.textContent.includes(MARKER));
            if (window.__benchListedAt === undefined) {
                window.__benchListedAt = shown() ? Date.now() : null;
                if (window.__benchListedAt === null)
                    new MutationObserver((_, observer) => {
                        if (!shown()) return;
                        window.__benchListedAt = Date.now();
                        observer.disconnect();
                    }).observe(document.documentElement,
                               { childList: true, subtree: true, characterData: true });
            }
            return window.__benchListedAt;""".replace("MARKER", json.dumps(marker)))
        return stamp / 1000

    def wait_ready(self):
        self.wait_for("return document.querySelector('.app') ? true : null")

    def open_timeline(self):
        self.evaluate("""
            [...document.querySelectorAll('.mode-tabs__tab')]
                .find((b) => b.textContent.includes('Clipboard')).click();""")
        self.wait_for("return document.querySelector('.search-field--timeline input') && "
                      "document.querySelector('.timeline-entry') ? true : null", deadline_s=600)

    def search_keystrokes(self, words, budget_ms):
        """Per keystroke, ms: the character is typed inside a frame's animation callback, as
        a key handled just before that frame; the time ends once the frame that shows the last
        change of the list is rendered (style, layout, paint), so it holds no wait for the
        display. Also the literal two-animation-frame figure, which does include that wait.
        Words are typed while the budget lasts; at least one keystroke is measured."""
        return self.evaluate("""
            const input = document.querySelector('.search-field--timeline input');
            const setValue = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set;
            const type = (text) => {
                setValue.call(input, text);
                input.dispatchEvent(new Event('input', { bubbles: true }));
            };
            let changed = 0;
            const observer = new MutationObserver(() => { changed = performance.now(); });
            observer.observe(document.querySelector('.timeline'),
                             { childList: true, subtree: true, characterData: true });
            // A message posted in an animation callback runs once that frame is rendered. One
            // channel serves every frame: an open port is never collected, and a channel per
            // frame grew the web and network processes and slowed each keystroke.
            const channel = new MessageChannel();
            let rendered = () => {};
            channel.port1.onmessage = () => rendered(performance.now());
            const inFrame = (work) => new Promise((resolve) => requestAnimationFrame(() => {
                const began = performance.now();
                work();
                rendered = (at) => resolve([began, at]);
                channel.port2.postMessage(0);
            }));
            // The end of the last frame that changed the list, once two frames change nothing
            // (a render deferred by the page is counted too).
            const settle = async (end) => {
                let seen = changed;
                for (let quiet = 0; quiet < 2; ) {
                    const [, at] = await inFrame(() => {});
                    if (changed !== seen) { seen = changed; end = at; quiet = 0; } else quiet++;
                }
                return end;
            };
            const frame = () => new Promise((r) => requestAnimationFrame(r));
            const keystrokes = [], twoFrames = [];
            const start = performance.now();
            const spent = () => keystrokes.length > 0 && performance.now() - start > BUDGET;
            for (const word of WORDS) {
                for (let n = 1; n <= word.length && !spent(); n++) {
                    await settle(0);
                    const [began, rendered] = await inFrame(() => type(word.slice(0, n)));
                    keystrokes.push((await settle(rendered)) - began);
                }
                type('');
                for (let n = 1; n <= word.length && !spent(); n++) {
                    await settle(0);
                    const began = performance.now();
                    type(word.slice(0, n));
                    await frame();
                    await frame();
                    twoFrames.push(performance.now() - began);
                }
                type('');
            }
            observer.disconnect();
            channel.port1.close();
            return { keystrokes, twoFrames };""".replace("WORDS", json.dumps(words))
                             .replace("BUDGET", str(budget_ms)), timeout=budget_ms / 1000 + 900)

    def stop(self):
        if self.process:
            stop(self.process)


# ---- CopyQ ------------------------------------------------------------------------------

def ensure_copyq():
    if shutil.which("copyq"):
        return True
    install = ["apt-get", "install", "-y", "copyq"]
    if os.geteuid() != 0:
        install = ["sudo"] + install
    quiet = dict(stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    if subprocess.run(install, **quiet).returncode != 0:
        subprocess.run(install[:-3] + ["update"], **quiet)
        subprocess.run(install, **quiet)
    return shutil.which("copyq") is not None


class CopyQ:
    # CopyQ unescapes \n and the like in its arguments: scripts avoid backslashes.
    def __init__(self, root):
        self.root = root
        self.env = dict(os.environ, HOME=f"{root}/home", XDG_DATA_HOME=f"{root}/data",
                        XDG_CONFIG_HOME=f"{root}/config", XDG_CACHE_HOME=f"{root}/cache")
        for d in ("home", "data", "config", "cache"):
            os.makedirs(f"{root}/{d}", exist_ok=True)
        self.server = None

    def cli(self, *args, timeout=120):
        return subprocess.run(["copyq", *args], env=self.env, capture_output=True, text=True,
                              timeout=timeout).stdout

    def start(self):
        began = time.time()
        self.server = subprocess.Popen(["copyq"], env=self.env, stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL)
        return began

    def wait_count(self, wanted):
        """Wall-clock time at which `copyq count` first answered wanted."""
        end = time.time() + 120
        while time.time() < end:
            try:
                if self.cli("count", timeout=30).strip() == str(wanted):
                    return time.time()
            except subprocess.TimeoutExpired:
                pass
            time.sleep(0.01)
        raise TimeoutError("copyq never listed the history")

    def configure(self):
        self.cli("config", "maxitems", str(COPYQ_MOST_ITEMS))

    def seed(self, texts):
        """texts newest first; add() puts its last argument on top."""
        path = f"{self.root}/items.json"
        with open(path, "w") as f:
            json.dump(list(reversed(texts)), f)
        self.cli("eval", f"""
            var f = new File({json.dumps(path)}); f.openReadOnly();
            var items = JSON.parse(str(f.readAll())); f.close();
            add.apply(this, items);""", timeout=600)

    def watch(self):
        """A client that prints the wall-clock ms and the new top item whenever it changes."""
        watcher = subprocess.Popen(["copyq", "eval", """
            var nl = String.fromCharCode(10);
            var top = str(read(0));
            print('ready' + nl);
            while (true) {
                var now = str(read(0));
                if (now != top) { top = now; print([Date.now(), JSON.stringify(now)].join(' ') + nl); }
                sleep(5);
            }"""], env=self.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                   bufsize=0)
        line = b""
        while not line.endswith(b"ready\n"):
            byte = watcher.stdout.read(1)
            if not byte:
                raise RuntimeError("the copyq watcher stopped")
            line += byte
        return watcher

    def stop(self):
        if self.server and self.server.poll() is None:
            try:
                self.cli("exit", timeout=30)
                self.server.wait(30)
            except subprocess.TimeoutExpired:
                pass
            stop(self.server)


# ---- the measurements ---------------------------------------------------------------------

def capture_latencies(count, stored_at, seed=7):
    """Copies count new texts with xclip (a new owner each time), at random phases of any
    poll, and returns the times (ms) until stored_at(text) reports them stored."""
    rng = random.Random(seed)
    times, owner = [], None
    for i in range(count):
        time.sleep(rng.uniform(0.3, 1.2))
        text = f"{corpus_text(rng, i)} (capture {i} {uuid.uuid4().hex[:8]})"
        began = time.time()
        previous, owner = owner, subprocess.Popen(
            ["xclip", "-selection", "clipboard", "-i", "-quiet"], stdin=subprocess.PIPE,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        owner.stdin.write(text.encode())
        owner.stdin.close()
        stored = stored_at(text)
        if stored is not None:
            times.append((stored - began) * 1000)
        if previous:
            stop(previous)
    if owner:
        stop(owner)
    return times


def hold_clipboard(text):
    """An owner that keeps text on the clipboard, as one nearly always does."""
    owner = subprocess.Popen(["xclip", "-selection", "clipboard", "-i", "-quiet"],
                             stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
    owner.stdin.write(text.encode())
    owner.stdin.close()
    return owner


def sqlite_stored_at(database):
    db = sqlite3.connect(f"file:{database}?mode=ro", uri=True)

    def stored_at(text, deadline_s=10):
        end = time.time() + deadline_s
        while time.time() < end:
            if db.execute("SELECT 1 FROM clips WHERE raw_content = ?", (text,)).fetchone():
                return time.time()
            time.sleep(0.002)
        return None
    return stored_at


def copyq_stored_at(watcher):
    pending = b""

    def stored_at(text, deadline_s=10):
        nonlocal pending
        end = time.time() + deadline_s
        while True:
            while b"\n" in pending:
                line, pending = pending.split(b"\n", 1)
                stamp, top = line.decode().split(" ", 1)
                if json.loads(top) == text:
                    return int(stamp) / 1000
            ready, _, _ = select.select([watcher.stdout], [], [], max(0, end - time.time()))
            chunk = os.read(watcher.stdout.fileno(), 65536) if ready else b""
            if not chunk:
                return None
            pending += chunk
    return stored_at


def timed_starts(start, listed_at, stop):
    """Start to history listed (ms) of all but one of the starts the figure is the median
    of, each stopped again; the run that goes on to the other figures adds the last."""
    times = []
    for _ in range(START_RUNS - 1):
        began = start()
        try:
            times.append((listed_at() - began) * 1000)
        finally:
            stop()
    return times


def scrivlet_figures(args, figures):
    newest = "Bench newest clip 7f3a"
    words = ["json", "http", "error", "2025"]
    for size in args.sizes:
        with tempfile.TemporaryDirectory() as root:
            app = Scrivlet(args.probe, args.command, root)
            if size:
                app.seed(history(size, newest))
            owner = hold_clipboard(IDLE_CLIPBOARD) if size == 1_000 else None
            starts = timed_starts(app.start, lambda: app.wait_listed(newest), app.stop) \
                if size else []
            began = app.start()
            try:
                if size:
                    starts.append((app.wait_listed(newest) - began) * 1000)
                    figures[f"start_{size}"]["scrivlet"] = statistics.median(starts)
                else:
                    app.wait_ready()
                time.sleep(SETTLE_S)
                figures[f"pss_{size}"]["scrivlet"] = pss_mb(app.process.pid)
                print(f"  Scrivlet, {size} clips: PSS {figures[f'pss_{size}']['scrivlet']:.0f} MB",
                      file=sys.stderr)
                if size == 0:
                    times = capture_latencies(args.captures, sqlite_stored_at(app.database))
                    figures["capture"]["scrivlet"] = statistics.median(times)
                    figures["capture"]["note"] = f"{len(times)} of {args.captures} stored"
                if size == 1_000:
                    # Start-up work (shader compilation in software GL, for one) is not idleness.
                    warm = cpu_ticks(tree(app.process.pid))
                    figures["warmup"]["scrivlet"] = sum(warm.values()) / CLK_TCK
                    time.sleep(IDLE_AFTER_S)
                    figures["idle"]["scrivlet"] = idle_cpu_percent(app.process.pid, args.idle_seconds)
                if size:
                    app.open_timeline()
                    result = app.search_keystrokes(words, budget_ms=90_000)
                    search = figures[f"search_{size}"]
                    search["scrivlet"] = statistics.median(result["keystrokes"])
                    search["count"] = len(result["keystrokes"])
                    if result["twoFrames"]:
                        search["two_frames"] = statistics.median(result["twoFrames"])
                        search["two_count"] = len(result["twoFrames"])
            finally:
                app.stop()
                if owner:
                    stop(owner)


def copyq_figures(figures):
    newest = "Bench newest clip 7f3a"
    for size in (size for size in ARGS.sizes if size <= COPYQ_MOST_ITEMS):
        with tempfile.TemporaryDirectory() as root:
            copyq = CopyQ(root)
            if size:
                copyq.start()
                copyq.wait_count(0)
                copyq.configure()
                copyq.seed(history(size, newest))
                copyq.stop()
            owner = hold_clipboard(IDLE_CLIPBOARD) if size == 1_000 else None
            starts = timed_starts(copyq.start, lambda: copyq.wait_count(size), copyq.stop) \
                if size else []
            began = copyq.start()
            try:
                listed = copyq.wait_count(size)
                if size:
                    starts.append((listed - began) * 1000)
                    figures[f"start_{size}"]["copyq"] = statistics.median(starts)
                copyq.cli("show")
                time.sleep(SETTLE_S)
                figures[f"pss_{size}"]["copyq"] = pss_mb(copyq.server.pid)
                print(f"  CopyQ, {size} items: PSS {figures[f'pss_{size}']['copyq']:.0f} MB",
                      file=sys.stderr)
                if size == 0:
                    watcher = copyq.watch()
                    try:
                        times = capture_latencies(ARGS.captures, copyq_stored_at(watcher))
                    finally:
                        stop(watcher)
                    figures["capture"]["copyq"] = statistics.median(times)
                if size == 1_000:
                    warm = cpu_ticks(tree(copyq.server.pid))
                    figures["warmup"]["copyq"] = sum(warm.values()) / CLK_TCK
                    time.sleep(IDLE_AFTER_S)
                    figures["idle"]["copyq"] = idle_cpu_percent(copyq.server.pid, ARGS.idle_seconds)
            finally:
                copyq.stop()
                if owner:
                    stop(owner)


def bare_figure(bare, *options):
    with tempfile.TemporaryDirectory() as root:
        env = dict(os.environ, HOME=f"{root}", XDG_DATA_HOME=f"{root}/data",
                   XDG_CACHE_HOME=f"{root}/cache", XDG_CONFIG_HOME=f"{root}/config")
        process = subprocess.Popen([bare, *options], env=env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        try:
            time.sleep(SETTLE_S + 2)
            return pss_mb(process.pid)
        finally:
            stop(process)


def ratio(a, b):
    return f"{a / b:.2f}" if a is not None and b else "n/a"


def print_table(head, cells):
    """A Markdown table of text cells, its columns padded to their widest cell."""
    widths = [max(len(row[i]) for row in cells + [head]) for i in range(len(head))]
    line = lambda row: "| " + " | ".join(v.ljust(widths[i]) for i, v in enumerate(row)) + " |"
    print(line(head))
    print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
    for row in cells:
        print(line(row))


def table(figures, sizes, bare_default, bare_like):
    def num(value, unit):
        if value is None:
            return "n/a"
        return f"{value:.2f} {unit}" if unit == "%" else f"{value:,.0f} {unit}" if value >= 10 \
            else f"{value:.1f} {unit}"

    rows = []
    f = figures
    rows.append(("capture latency, median", f["capture"].get("scrivlet"), f["capture"].get("copyq"),
                 "ms", "within 2x CopyQ's"))
    rows.append(("idle CPU, 1,000 clips", f["idle"].get("scrivlet"), f["idle"].get("copyq"), "%",
                 "<= 0.1% of a core"))
    pss_targets = {10_000: f"<= {bare_default + 40:.0f} MB (bare + 40)", 100_000: "<= 300 MB"}
    clip_sizes = [size for size in sizes if size]
    for size in sizes:
        rows.append((f"PSS, {size:,} clips", f[f"pss_{size}"].get("scrivlet"),
                     f[f"pss_{size}"].get("copyq"), "MB", pss_targets.get(size, "")))
    for size in clip_sizes:
        rows.append((f"start to history listed, {size:,} (median of {START_RUNS})",
                     f[f"start_{size}"].get("scrivlet"), f[f"start_{size}"].get("copyq"), "ms",
                     "<= 1,000 ms" if size >= 10_000 else ""))
    for size in clip_sizes:
        rows.append((f"search per keystroke, {size:,}", f[f"search_{size}"].get("scrivlet"), None,
                     "ms", "<= 16 ms" if size >= 10_000 else ""))
    head = ("figure", "Scrivlet", "CopyQ", "ratio", "target")
    cells = [(name, num(s, u), num(c, u), ratio(s, c), target) for name, s, c, u, target in rows]
    print_table(head, cells)
    print(f"\nBare WebKitGTK window (bench/bare_webview), same run: {bare_default:.0f} MB PSS "
          f"with WebKit's defaults, the target's baseline; {bare_like:.0f} MB with Scrivlet's "
          f"rendering setting (no GPU compositing).")
    most = f["pss_10000"].get("scrivlet")
    if most is not None:
        print(f"Like for like, Scrivlet's tree with 10,000 clips is {most - bare_like:.0f} MB above "
              f"the bare window with its rendering setting.")
    if max(sizes) > COPYQ_MOST_ITEMS:
        print(f"CopyQ keeps at most {COPYQ_MOST_ITEMS:,} items, so it is not run with more.")
    for name, key in (("Scrivlet", "scrivlet"), ("CopyQ", "copyq")):
        empty = f["pss_0"].get(key)
        costs = [f"{(f[f'pss_{size}'][key] - empty) * 1024 / size:.2f} KB at {size:,}"
                 for size in clip_sizes if empty is not None and key in f[f"pss_{size}"]]
        if costs:
            print(f"{name}'s memory per clip (PSS above 0 clips, divided by the clips): "
                  + ", ".join(costs) + ".")
    for size in clip_sizes:
        search = f[f"search_{size}"]
        if "count" in search:
            two = (f"; keystroke to two animation frames later (waits for the display's frames "
                   f"too): median {search['two_frames']:.0f} ms of {search['two_count']}"
                   if "two_frames" in search else "")
            print(f"Search at {size:,}: {search['count']} keystrokes measured{two}.")
    warm = f["warmup"]
    if warm:
        print("CPU from start to the idle window (s): " + ", ".join(
            f"{name} {warm[key]:.1f}" for name, key in (("Scrivlet", "scrivlet"), ("CopyQ", "copyq"))
            if key in warm) + ".")
    if "note" in f["capture"]:
        print(f"Scrivlet capture: {f['capture']['note']}.")


def main():
    global ARGS
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("probe")
    parser.add_argument("bare")
    parser.add_argument("command")
    parser.add_argument("--idle-seconds", type=float, default=60)
    parser.add_argument("--captures", type=int, default=30)
    parser.add_argument("--skip-copyq", action="store_true")
    parser.add_argument("--sizes", type=lambda text: [int(n) for n in text.split(",")],
                        default=list(SIZES), help="the history sizes to run, comma-separated")
    ARGS = parser.parse_args()
    keys = ["capture", "idle", "warmup"] + [f"{figure}_{size}" for figure in ("pss", "start", "search")
                                            for size in set(ARGS.sizes) | {0, 10_000}]
    figures = {key: {} for key in keys}

    print("Measuring the bare WebKitGTK window…", file=sys.stderr)
    bare_default = bare_figure(ARGS.bare)
    bare_like = bare_figure(ARGS.bare, "--like-scrivlet")
    print("Measuring Scrivlet…", file=sys.stderr)
    scrivlet_figures(ARGS, figures)
    if not ARGS.skip_copyq and ensure_copyq():
        print("Measuring CopyQ…", file=sys.stderr)
        copyq_figures(figures)
    else:
        print("CopyQ skipped or not installable: its column reads n/a.", file=sys.stderr)
    table(figures, ARGS.sizes, bare_default, bare_like)
    return 0


if __name__ == "__main__":
    sys.exit(main())
