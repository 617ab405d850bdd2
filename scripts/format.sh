#!/usr/bin/env bash
# Formats the C++ sources git tracks or would track with Debian's clang-format and .clang-format.
# Usage: format.sh          rewrites every file that differs
#        format.sh --check  changes nothing; lists the files that differ and fails if any do
set -euo pipefail

cd "$(dirname "$0")/.."
mapfile -t sources < <(git ls-files --cached --others --exclude-standard '*.cpp' '*.hpp')

if [[ "${1:-}" == "--check" ]]; then
  differ=()
  for source in "${sources[@]}"; do
    clang-format --dry-run --Werror "$source" >/dev/null 2>&1 || differ+=("$source")
  done
  if ((${#differ[@]})); then
    printf 'Not formatted (scripts/format.sh fixes them):\n' >&2
    printf '  %s\n' "${differ[@]}" >&2
    exit 1
  fi
  echo "C++ format: ${#sources[@]} files checked"
else
  clang-format -i "${sources[@]}"
fi
