#!/usr/bin/env python3
"""Figures for the desktop shell, printed, never checked: cold start to the page's first
paint, one invoke's round trip (median of 1,000) and the PSS of the whole process tree
when idle, beside a bare WebKitGTK window measured in the same run.
Usage: shell_bench.py PROBE BARE_WEBVIEW (inside a desktop session)."""
import json, os, socket, statistics, subprocess, sys, tempfile, time

from peer_bench import pss_mb

probe, bare = sys.argv[1], sys.argv[2]


def start(cmd, root):
    env = dict(os.environ, HOME=f"{root}/home", XDG_DATA_HOME=f"{root}/data",
               XDG_CONFIG_HOME=f"{root}/config", XDG_CACHE_HOME=f"{root}/cache",
               SCRIVLET_PROBE_SOCKET=f"{root}/probe.sock")
    for d in ("home", "data", "config", "cache"):
        os.makedirs(f"{root}/{d}", exist_ok=True)
    return subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def evaluate(root, body):
    with socket.socket(socket.AF_UNIX) as s:
        s.connect(f"{root}/probe.sock")
        s.sendall((json.dumps(body) + "\n").encode())
        return json.loads(b"".join(iter(lambda: s.recv(65536), b"")))


def wait_for_paint(root):
    while True:
        try:
            answer = evaluate(root, "const p = performance.getEntriesByType('paint');"
                                    "return p.length ? performance.timeOrigin + p[0].startTime : null")
            if answer.get("ok") and answer["value"]:
                return answer["value"] / 1000
        except OSError:
            pass
        time.sleep(0.02)


with tempfile.TemporaryDirectory() as root:
    began = time.time()
    app = start([probe], root)
    painted = wait_for_paint(root)
    print(f"cold start to first paint: {(painted - began) * 1000:.0f} ms")
    # The page's clock ticks in whole milliseconds: time batches of ten calls.
    batches = evaluate(root, """
        const times = [];
        for (let batch = 0; batch < 100; batch++) {
            const t = performance.now();
            for (let i = 0; i < 10; i++) await window.__SCRIVLET__.invoke('window.isVisible');
            times.push((performance.now() - t) / 10);
        }
        return times;""")["value"]
    print(f"invoke round trip: median {statistics.median(batches):.3f} ms over 100 batches "
          f"of 10 sequential calls (1,000 calls)")
    time.sleep(3)
    scrivlet = pss_mb(app.pid)
    app.terminate(); app.wait()

with tempfile.TemporaryDirectory() as root:
    baseline = start([bare], root)
    time.sleep(5)
    bare_mb = pss_mb(baseline.pid)
    baseline.terminate(); baseline.wait()

print(f"PSS of the process tree, idle: Scrivlet {scrivlet:.0f} MB, bare WebKitGTK window "
      f"{bare_mb:.0f} MB (ratio {scrivlet / bare_mb:.2f})")
