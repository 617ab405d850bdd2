#!/usr/bin/env bash
# Installs what building and testing Scrivlet needs: Debian packages (only those missing)
# and the interface's npm packages. Safe to run again; does nothing when all is there.
# Usage: install-deps.sh [EXTRA_PACKAGE]...: Debian packages that one script alone needs.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)

packages=(
  # building
  build-essential cmake pkg-config nodejs clang-format
  libsqlite3-dev nlohmann-json3-dev libpng-dev libxxhash-dev libsecret-1-dev
  libwebkit2gtk-4.1-dev libayatana-appindicator3-dev libkeybinder-3.0-dev libx11-dev libxtst-dev
  # the Wayland side: libwayland-client, and wayland-scanner for the data-control protocols
  libwayland-dev libwayland-bin
  # testing: a display, a session bus with a Secret Service, clipboard and key tools
  libgtest-dev sqlite3 xvfb dbus-daemon libglib2.0-bin gnome-keyring xclip xdotool x11-utils
  webkit2gtk-driver imagemagick openbox xterm
  # headless Wayland sessions (sway; mutter with XWayland, held a keyboard from Python),
  # their clipboard tools, wayland-info to list a compositor's globals, another window,
  # xdg-activation's description for a launcher's token; python3-gi also runs a stand-in portal
  sway mutter xwayland python3-gi wl-clipboard wayland-utils zenity wayland-protocols
  # the launcher entry's validators
  appstream desktop-file-utils
  # the interface's end-to-end tests
  chromium
  "$@"
)

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
# npm comes with Node.js from some sources and as its own package from Debian.
command -v npm >/dev/null || missing+=(npm)

if ((${#missing[@]})); then
  echo "Installing Debian packages: ${missing[*]}"
  sudo=()
  ((EUID == 0)) || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The lock file pins every npm package; install again only when it changed.
cd "$root/ui"
stamp=node_modules/.installed-lock.json
if ! cmp -s package-lock.json "$stamp" 2>/dev/null; then
  npm ci --no-audit --no-fund
  cp package-lock.json "$stamp"
fi
