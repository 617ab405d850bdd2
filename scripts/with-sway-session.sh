#!/usr/bin/env bash
# Runs a command inside a Wayland session of its own: a headless sway (wlroots' headless
# backend, software rendering, no input devices, no XWayland) and a private D-Bus session
# bus. sway refuses to run as root, so under root sway alone runs as the unprivileged user
# scrivlet-test, made when missing; the command still runs as the caller.
# What it starts, it stops. Usage: with-sway-session.sh COMMAND [ARG]...
set -euo pipefail

if [[ -z "${SCRIVLET_SWAY_BUS:-}" ]]; then
  export SCRIVLET_SWAY_BUS=1
  exec dbus-run-session -- "$0" "$@"
fi

XDG_RUNTIME_DIR=$(mktemp -d /tmp/scrivlet-sway-XXXXXX)
chmod 700 "$XDG_RUNTIME_DIR"
export XDG_RUNTIME_DIR
sway=(sway)
if ((EUID == 0)); then
  user=scrivlet-test
  id -u "$user" >/dev/null 2>&1 ||
    useradd --system --create-home --home-dir "/var/lib/$user" --shell /usr/sbin/nologin "$user"
  chown "$user:" "$XDG_RUNTIME_DIR"
  sway=(setpriv --reuid="$user" --regid="$user" --init-groups env HOME="/var/lib/$user" sway)
fi

sway_pid=""
cleanup() {
  if [[ -n "$sway_pid" ]]; then
    kill "$sway_pid" 2>/dev/null || true
    wait "$sway_pid" 2>/dev/null || true
  fi
  rm -rf "$XDG_RUNTIME_DIR"
}
trap cleanup EXIT

# A window activated with a valid token takes the focus, which the tests check; sway's own
# default only marks it urgent.
printf 'output HEADLESS-1 resolution 1280x800\nxwayland disable\nfocus_on_window_activation focus\n' \
  >"$XDG_RUNTIME_DIR/sway.config"
unset DISPLAY WAYLAND_DISPLAY
WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
  "${sway[@]}" --config "$XDG_RUNTIME_DIR/sway.config" >"$XDG_RUNTIME_DIR/sway.log" 2>&1 &
sway_pid=$!

socket="" ipc=""
for _ in $(seq 200); do
  socket=$(find "$XDG_RUNTIME_DIR" -maxdepth 1 -type s -name 'wayland-*' -printf '%f\n' | head -n 1)
  ipc=$(find "$XDG_RUNTIME_DIR" -maxdepth 1 -type s -name 'sway-ipc.*' | head -n 1)
  [[ -n "$socket" && -n "$ipc" ]] && break
  sleep 0.05
done
if [[ -z "$socket" || -z "$ipc" ]]; then
  echo "sway did not start:" >&2
  cat "$XDG_RUNTIME_DIR/sway.log" >&2
  exit 1
fi
export WAYLAND_DISPLAY=$socket SWAYSOCK=$ipc

"$@"
