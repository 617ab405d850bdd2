#!/usr/bin/env bash
# Builds the interface and serves it standalone on http://localhost:4173/, for trying it in
# an ordinary browser without the desktop shell (clips then live in the browser's storage).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
cd "$root/ui"
npm run --silent build
echo "Scrivlet's interface: http://localhost:4173/ (Ctrl+C stops it)"
exec npx vite preview --outDir ../dist --port 4173 --strictPort
