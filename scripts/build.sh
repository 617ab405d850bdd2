#!/usr/bin/env bash
# Builds the interface (ui/dist) and the core (build/).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)

(cd "$root/ui" && npm run --silent build)
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" --parallel "$(nproc)"
