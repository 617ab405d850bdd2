#!/usr/bin/env bash
# Installs Scrivlet into a temporary prefix and checks what a desktop reads there: the
# launcher entry and the metainfo as their validators see them, the icon in every size,
# and the binary the entry runs. Usage: launcher_entry_test.sh BUILD_DIR
set -euo pipefail

build=$1
prefix=$(mktemp -d /tmp/scrivlet-install-XXXXXX)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
entry=$prefix/share/applications/com.scrivlet.desktop.desktop

desktop-file-validate "$entry"
appstreamcli validate --no-net "$prefix/share/metainfo/com.scrivlet.desktop.metainfo.xml"

icons=$prefix/share/icons/hicolor
test -f "$icons/scalable/apps/com.scrivlet.desktop.svg"
for size in 16 24 32 48 64 128 256; do
  actual=$(identify -format '%wx%h' "$icons/${size}x${size}/apps/com.scrivlet.desktop.png")
  [[ "$actual" == "${size}x${size}" ]] || { echo "the ${size}px icon is $actual" >&2; exit 1; }
done
grep -qx 'Icon=com.scrivlet.desktop' "$entry"

# Every command of the entry runs the installed program with options it accepts: with no
# display it then fails to start (status 1), where a refused option gives status 2.
while IFS= read -r exec_line; do
  read -r -a command <<<"${exec_line#Exec=}"
  [[ "${command[0]}" == scrivlet ]] || { echo "unexpected command: $exec_line" >&2; exit 1; }
  status=0
  env -u DISPLAY -u WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS= HOME="$prefix" \
    "$prefix/bin/${command[0]}" "${command[@]:1}" >/dev/null 2>&1 || status=$?
  [[ $status -eq 1 ]] || { echo "$exec_line ended with status $status" >&2; exit 1; }
done < <(grep '^Exec=' "$entry")

[[ "$("$prefix/bin/scrivlet" --version)" == "Scrivlet $2" ]]
