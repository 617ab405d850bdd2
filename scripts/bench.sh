#!/usr/bin/env bash
# Builds and runs the benchmarks. They print figures; none of them fails on a number.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"

echo "== Clip database"
"$root/build/bench/clip_database_bench"

echo "== Detection"
npm --prefix "$root/ui" run --silent bench:detection

echo "== Desktop shell"
"$root/scripts/with-desktop-session.sh" python3 "$root/bench/shell_bench.py" \
  "$root/build/core/tests/scrivlet-probe" "$root/build/bench/bare_webview"

echo "== Beside CopyQ (installs Debian's copyq when missing)"
"$root/scripts/with-desktop-session.sh" python3 "$root/bench/peer_bench.py" \
  "$root/build/core/tests/scrivlet-probe" "$root/build/bench/bare_webview" "$root/build/scrivlet-command"

echo "== The keyboard road beside CopyQ"
"$root/scripts/with-desktop-session.sh" python3 "$root/bench/keyboard_bench.py" \
  "$root/build/core/tests/scrivlet-probe" "$root/build/scrivlet-command" \
  "$root/build/core/tests/paste_target"
