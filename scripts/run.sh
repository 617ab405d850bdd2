#!/usr/bin/env bash
# Installs what is missing, builds Scrivlet and starts it.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"

if [[ -x "$root/build/scrivlet" ]]; then
  exec "$root/build/scrivlet"
fi

echo "The desktop window is not part of this build; serving the interface standalone instead."
exec "$root/scripts/serve-ui.sh"
