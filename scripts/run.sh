#!/usr/bin/env bash
# Installs what is missing, builds Scrivlet and starts it.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"

if [[ -x "$root/build/scrivlet" ]]; then
  exec "$root/build/scrivlet"
fi

# Until the desktop shell is built, the interface runs standalone in a browser.
cat <<TXT

The desktop window is not part of this build yet: Scrivlet's core is built
(build/scrivlet-command drives its commands, see --help), and the interface is
served standalone below; open the address in a browser. Ctrl+C stops it.

TXT
cd "$root/ui"
exec npx vite preview --outDir ../dist --port 4173 --strictPort
