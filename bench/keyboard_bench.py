#!/usr/bin/env python3
"""The keyboard road beside CopyQ, in one run under the same X display: shortcut (and
command-line toggle) to the window shown with its search focused; Enter to the text arriving
in another client's text field; a key press in the list to the list redrawn, with 10,000
clips. Medians; prints one table and never fails on a figure.

Usage (inside a desktop session, e.g. under scripts/with-desktop-session.sh):
  keyboard_bench.py PROBE SCRIVLET_COMMAND PASTE_TARGET [--runs N]
PROBE is build/core/tests/scrivlet-probe, PASTE_TARGET build/core/tests/paste_target (a GTK
text field that prints each change of its text); CopyQ is installed when missing."""
import argparse, ctypes, os, re, select, statistics, subprocess, sys, tempfile, time

from peer_bench import CopyQ, Scrivlet, ensure_copyq, history, print_table, ratio, stop

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CLIPS = 10_000
NEWEST = "Bench newest clip 7f3a"
SEARCH = "[aria-label='Search clipboard history']"


# ---- the X display, through Xlib ------------------------------------------------------

class XClassHint(ctypes.Structure):
    _fields_ = [("res_name", ctypes.c_void_p), ("res_class", ctypes.c_void_p)]


class Display:
    """Which client holds the keyboard focus, asked of the X server directly: polling through
    a program per question would add its own start to every figure."""

    def __init__(self):
        self.x = ctypes.CDLL("libX11.so.6")
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.dpy = self.x.XOpenDisplay(None)
        for name in ("XGetInputFocus", "XGetClassHint", "XQueryTree", "XFree"):
            getattr(self.x, name).argtypes = None

    def focused_class(self):
        window, revert = ctypes.c_ulong(), ctypes.c_int()
        self.x.XGetInputFocus(ctypes.c_void_p(self.dpy), ctypes.byref(window), ctypes.byref(revert))
        at = window.value
        while at > 1:
            hint = XClassHint()
            if self.x.XGetClassHint(ctypes.c_void_p(self.dpy), ctypes.c_ulong(at), ctypes.byref(hint)):
                name = ctypes.string_at(hint.res_class).decode().lower() if hint.res_class else ""
                for field in (hint.res_name, hint.res_class):
                    if field:
                        self.x.XFree(ctypes.c_void_p(field))
                return name
            root, parent = ctypes.c_ulong(), ctypes.c_ulong()
            children, count = ctypes.c_void_p(), ctypes.c_uint()
            if not self.x.XQueryTree(ctypes.c_void_p(self.dpy), ctypes.c_ulong(at), ctypes.byref(root),
                                     ctypes.byref(parent), ctypes.byref(children), ctypes.byref(count)):
                return ""
            if children:
                self.x.XFree(children)
            at = parent.value if parent.value != root.value else 0
        return ""

    def wait_focus(self, wanted, deadline_s=5):
        """Wall-clock time at which a window of class `wanted` got the focus, or None."""
        end = time.time() + deadline_s
        while time.time() < end:
            if self.focused_class() == wanted:
                return time.time()
            time.sleep(0.001)
        return None


def xdotool(*args):
    subprocess.run(["xdotool", *args], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


# ---- the shortcut, read where it is defined -----------------------------------------------

def clipboard_shortcut():
    """The clipboard list's default Linux shortcut as xdotool spells it ("super+shift+v"),
    read from the shell's defaults, so that a change of them needs no change here; None when
    it cannot be found."""
    names = {"commandorcontrol": "ctrl", "control": "ctrl", "ctrl": "ctrl", "shift": "shift",
             "alt": "alt", "super": "super"}
    with open(os.path.join(ROOT, "core", "platform", "shortcut_defaults.hpp")) as f:
        source = f.read()
    table = source[source.find("linux_shortcut_defaults{{"):]
    found = re.search(r'\{"clipboard",\s*"([A-Za-z0-9+]+)"\}', table)
    if not found:
        return None
    parts = found.group(1).split("+")
    return "+".join([names.get(p.lower(), p.lower()) for p in parts[:-1]] + [parts[-1].lower()])


# ---- the text field the paste arrives in -------------------------------------------------

class TextField:
    def __init__(self, path):
        self.process = subprocess.Popen([path, "--class", "Bench-field"], stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL, bufsize=0)
        self.pending = b""
        self.window = self.line_starting("window ").split()[1]

    def line_starting(self, prefix, deadline_s=10):
        """The next line starting with `prefix`; None when none comes in time."""
        end = time.time() + deadline_s
        while True:
            while b"\n" in self.pending:
                line, self.pending = self.pending.split(b"\n", 1)
                if line.decode(errors="replace").startswith(prefix):
                    return line.decode(errors="replace")
            ready, _, _ = select.select([self.process.stdout], [], [], max(0, end - time.time()))
            chunk = os.read(self.process.stdout.fileno(), 65536) if ready else b""
            if not chunk:
                return None
            self.pending += chunk

    def activate(self):
        xdotool("windowactivate", "--sync", self.window)
        self.pending = b""

    def pasted_at(self):
        return time.time() if self.line_starting("text ", deadline_s=5) else None

    def stop(self):
        stop(self.process)


# ---- Scrivlet -----------------------------------------------------------------------------

ARM = """
    window.__summonedAt = null;
    window.__summonCheck = () => {
        if (window.__summonedAt === null && document.hasFocus() &&
            document.activeElement && document.activeElement.matches(SEARCH))
            window.__summonedAt = Date.now();
    };
    if (!window.__summonWatched) {
        window.__summonWatched = true;
        window.addEventListener('focus', () => window.__summonCheck(), true);
        document.addEventListener('focusin', () => window.__summonCheck(), true);
    }
    return null;""".replace("SEARCH", repr(SEARCH))

# Each key press in the list, from the key event to the end of the frame that shows the
# list's last change (two quiet frames after it), as the search figure of peer_bench does.
WATCH_KEYS = """
    window.__keyTimes = [];
    const list = document.querySelector('.timeline');
    let changed = 0;
    new MutationObserver(() => { changed = performance.now(); })
        .observe(list, { childList: true, subtree: true, characterData: true, attributes: true });
    const channel = new MessageChannel();
    let rendered = () => {};
    channel.port1.onmessage = () => rendered(performance.now());
    const frameEnd = () => new Promise((resolve) => requestAnimationFrame(() => {
        rendered = resolve;
        channel.port2.postMessage(0);
    }));
    document.addEventListener('keydown', async (event) => {
        const began = event.timeStamp;
        const before = changed;
        let end = 0, seen = before;
        for (let quiet = 0; quiet < 2; ) {
            const at = await frameEnd();
            if (changed !== seen) { seen = changed; end = at; quiet = 0; } else quiet++;
        }
        if (seen !== before) window.__keyTimes.push(end - began);
    }, true);
    return null;"""


def measure_road(who, runs, figures, presses, summon, hide, field):
    """Summoning by each of `presses`, and Enter to the text in the field, for `who`."""
    def record(key, times):
        if times:
            figures[key][who] = statistics.median(times)
        figures[key][f"note_{who}"] = f"{len(times)} of {runs}"

    for kind, press in presses.items():
        times = []
        for _ in range(runs):
            took = summon(press)
            if took is not None:
                times.append(took * 1000)
            hide()
            time.sleep(0.2)
        record(f"summon_{kind}", times)

    # Enter in the list to the text in the field: the field's change line is stamped.
    times = []
    for _ in range(runs):
        if summon(presses["cli"]) is None:
            hide()
            continue
        began = time.time()
        xdotool("key", "Return")
        arrived = field.pasted_at()
        if arrived:
            times.append((arrived - began) * 1000)
        time.sleep(0.2)
    record("paste", times)


def scrivlet_figures(args, figures):
    shortcut = clipboard_shortcut()
    figures["shortcut"] = shortcut
    with tempfile.TemporaryDirectory() as root:
        app = Scrivlet(args.probe, args.command, root)
        app.seed(history(CLIPS, NEWEST))
        toggle_env = {k: v for k, v in app.env.items() if k != "SCRIVLET_PROBE_SOCKET"}
        field = TextField(args.paste_target)
        app.start()
        try:
            app.wait_listed(NEWEST)
            time.sleep(3)

            def hide():
                app.evaluate("await window.__SCRIVLET__.invoke('hide_scrivlet'); return null")

            def summon(press):
                """Seconds to the search focused in the shown window; None when not in 5 s."""
                field.activate()
                app.evaluate(ARM)
                began = time.time()
                press()
                try:
                    return app.wait_for("return window.__summonedAt", deadline_s=5) / 1000 - began
                except TimeoutError:
                    return None

            presses = {"cli": lambda: subprocess.run([args.probe, "--toggle", "clipboard"],
                                                     env=toggle_env, stdout=subprocess.DEVNULL,
                                                     stderr=subprocess.DEVNULL)}
            if shortcut:
                presses["shortcut"] = lambda: xdotool("key", "--clearmodifiers", shortcut)
            measure_road("scrivlet", args.runs, figures, presses, summon, hide, field)

            # Key presses in the list at 10,000 clips, typed as real X key events.
            summon(presses["cli"])
            app.evaluate(WATCH_KEYS)
            for key in ["Down"] * args.runs:
                xdotool("key", key)
                time.sleep(0.15)
            moves = app.evaluate("return window.__keyTimes.splice(0)")
            for key in list("json") + ["BackSpace"] * 4 + list("http") + ["BackSpace"] * 4:
                xdotool("key", key)
                time.sleep(0.25)
            letters = app.evaluate("return window.__keyTimes.splice(0)")
            if moves:
                figures["redraw_move"]["scrivlet"] = statistics.median(moves)
            if letters:
                figures["redraw_type"]["scrivlet"] = statistics.median(letters)
            hide()
        finally:
            app.stop()
            field.stop()


# ---- CopyQ --------------------------------------------------------------------------------

def copyq_figures(args, display, figures):
    shortcut = figures.get("shortcut")
    with tempfile.TemporaryDirectory() as root:
        copyq = CopyQ(root)
        if shortcut:
            # A global shortcut that toggles the window, as a user sets one up.
            os.makedirs(f"{root}/config/copyq", exist_ok=True)
            with open(f"{root}/config/copyq/copyq-commands.ini", "w") as f:
                qt_keys = "+".join(part.capitalize() for part in shortcut.split("+"))
                f.write("[Commands]\n1\\Command=copyq: toggle()\n1\\IsGlobalShortcut=true\n"
                        f"1\\GlobalShortcut={qt_keys}\n1\\Name=Toggle\nsize=1\n")
        copyq.start()
        field = TextField(args.paste_target)
        try:
            copyq.wait_count(0)
            copyq.configure()
            for option in ("activate_closes", "activate_focuses", "activate_pastes"):
                copyq.cli("config", option, "true")
            copyq.seed(history(CLIPS, NEWEST))
            copyq.wait_count(CLIPS)
            time.sleep(3)

            def summon(press):
                field.activate()
                began = time.time()
                press()
                shown = display.wait_focus("copyq")
                return None if shown is None else shown - began

            presses = {"cli": lambda: copyq.cli("toggle")}
            if shortcut:
                presses["shortcut"] = lambda: xdotool("key", "--clearmodifiers", shortcut)
            measure_road("copyq", args.runs, figures, presses, summon,
                         lambda: copyq.cli("hide"), field)
        finally:
            copyq.stop()
            field.stop()


def table(figures, runs):
    def num(value):
        return "n/a" if value is None else f"{value:.0f} ms" if value >= 10 else f"{value:.1f} ms"

    shortcut = figures.get("shortcut") or "none found"
    rows = [
        (f"shortcut ({shortcut}) to window shown, search focused", "summon_shortcut",
         "<= 100 ms, <= 1.5x CopyQ's"),
        ("command-line toggle to window shown, search focused", "summon_cli", ""),
        ("Enter to the text in another client's field", "paste", "<= 150 ms"),
        (f"Down key to the list redrawn, {CLIPS:,} clips", "redraw_move", "< 16 ms"),
        (f"typed key to the list redrawn, {CLIPS:,} clips", "redraw_type", "< 16 ms"),
    ]
    head = ("figure (median of %d)" % runs, "Scrivlet", "CopyQ", "ratio", "target")
    cells = []
    for name, key, target in rows:
        s, c = figures[key].get("scrivlet"), figures[key].get("copyq")
        cells.append((name, num(s), num(c), ratio(s, c), target))
    print_table(head, cells)
    for key in ("summon_shortcut", "summon_cli", "paste"):
        notes = [f"{who} {figures[key][f'note_{who.lower()}']}" for who in ("Scrivlet", "CopyQ")
                 if f"note_{who.lower()}" in figures[key]]
        if notes:
            print(f"{key}: measured " + ", ".join(notes) + ".")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("probe")
    parser.add_argument("command")
    parser.add_argument("paste_target")
    parser.add_argument("--runs", type=int, default=20)
    parser.add_argument("--skip-copyq", action="store_true")
    args = parser.parse_args()
    figures = {key: {} for key in ("summon_shortcut", "summon_cli", "paste", "redraw_move",
                                   "redraw_type")}
    display = Display()
    print("Measuring Scrivlet…", file=sys.stderr)
    scrivlet_figures(args, figures)
    if not args.skip_copyq and ensure_copyq():
        print("Measuring CopyQ…", file=sys.stderr)
        copyq_figures(args, display, figures)
    else:
        print("CopyQ skipped or not installable: its column reads n/a.", file=sys.stderr)
    table(figures, args.runs)
    return 0


if __name__ == "__main__":
    sys.exit(main())
