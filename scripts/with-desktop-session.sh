#!/usr/bin/env bash
# Runs a command inside a desktop session of its own when there is none: an X display
# (Xvfb), a private D-Bus session bus and an unlocked Secret Service (gnome-keyring).
# What it starts, it stops. Usage: with-desktop-session.sh COMMAND [ARG]...
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)

if [[ -z "${XDG_RUNTIME_DIR:-}" || ! -d "${XDG_RUNTIME_DIR:-}" ]]; then
  XDG_RUNTIME_DIR=$(mktemp -d /tmp/scrivlet-runtime-XXXXXX)
  chmod 700 "$XDG_RUNTIME_DIR"
  export XDG_RUNTIME_DIR
fi

# A session bus of our own, so that nothing reaches the user's keyring or tray.
if [[ -z "${SCRIVLET_SESSION_BUS:-}" ]]; then
  export SCRIVLET_SESSION_BUS=1
  exec dbus-run-session -- "$here/with-desktop-session.sh" "$@"
fi

pids=()
scratch=""
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

scratch=$(mktemp -d /tmp/scrivlet-session-XXXXXX)
if [[ -z "${DISPLAY:-}" ]]; then
  # Xvfb picks a free display and writes its number to fd 3.
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$scratch/display" >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 200); do [[ -s "$scratch/display" ]] && break; sleep 0.05; done
  export DISPLAY=":$(head -n 1 "$scratch/display")"
  # A window manager, for what only one can do: keep a window above others, move focus.
  openbox --sm-disable >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.05; done
fi

if ! gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
  --method org.freedesktop.DBus.GetNameOwner org.freedesktop.secrets >/dev/null 2>&1; then
  # The password unlocks the login keyring, so storing never waits for a prompt.
  printf 'scrivlet-test' | HOME="$scratch" XDG_DATA_HOME="$scratch" \
    gnome-keyring-daemon --foreground --unlock --components=secrets >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do
    gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
      --method org.freedesktop.DBus.GetNameOwner org.freedesktop.secrets >/dev/null 2>&1 && break
    sleep 0.05
  done
fi

"$@"
