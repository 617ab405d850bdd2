#!/usr/bin/env bash
# Runs a command inside a GNOME-like Wayland session of its own: a headless mutter with one
# virtual monitor and XWayland, a private D-Bus session bus, and a remote-desktop session
# held open, whose virtual keyboard gives the seat the keyboard that Wayland clipboard
# clients need. What it starts, it stops; it ends with the command's status.
# Usage: with-mutter-session.sh COMMAND [ARG]...
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)

if [[ "${1:-}" == "--inside" ]]; then
  status_file=$2 outer=$3
  shift 3
  /usr/bin/python3 "$here/hold-mutter-keyboard.py" >"$status_file.keyboard" 2>&1 &
  holder=$!
  for _ in $(seq 200); do grep -q ready "$status_file.keyboard" 2>/dev/null && break; sleep 0.05; done
  status=0
  # mutter's own messages stay in its log; the command's output goes where ours does.
  "$@" >"/proc/$outer/fd/1" 2>"/proc/$outer/fd/2" || status=$?
  kill "$holder" 2>/dev/null || true
  echo "$status" >"$status_file"
  exit 0
fi

if [[ -z "${SCRIVLET_MUTTER_BUS:-}" ]]; then
  export SCRIVLET_MUTTER_BUS=1
  exec dbus-run-session -- "$0" "$@"
fi

XDG_RUNTIME_DIR=$(mktemp -d /tmp/scrivlet-mutter-XXXXXX)
chmod 700 "$XDG_RUNTIME_DIR"
export XDG_RUNTIME_DIR
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
status_file="$XDG_RUNTIME_DIR/status"
unset DISPLAY WAYLAND_DISPLAY
mutter --headless --wayland --virtual-monitor 1280x800 --wayland-display=scrivlet-mutter \
  -- "$0" --inside "$status_file" $$ "$@" >"$XDG_RUNTIME_DIR/mutter.log" 2>&1 || true
if [[ ! -s "$status_file" ]]; then
  echo "mutter did not run the command:" >&2
  cat "$XDG_RUNTIME_DIR/mutter.log" >&2
  exit 1
fi
exit "$(cat "$status_file")"
