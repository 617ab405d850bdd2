#!/usr/bin/env bash
# Attacks from inside Scrivlet's own page, against the real binary in a desktop session of
# its own (core/tests/shell/hostile_page_test.cpp): foreign frames calling the bridge, the
# top frame sent elsewhere, new windows, asset:// paths leading out of the images folder,
# and every command called with wrong types and ten-million-byte strings. Prints how many
# attempts were made and how many escaped (must be 0), and the memory around the storm.
# Usage: reliability/hostile-page.sh
set -euo pipefail

# shellcheck disable=SC2034 # read by common.sh
reliability_targets=scrivlet_shell_tests
source "$(dirname "$0")/common.sh"

log="$work/hostile-page.log"
status=0
"$root/scripts/with-desktop-session.sh" "$build/core/tests/scrivlet_shell_tests" \
  --gtest_filter='HostilePage*' >"$log" 2>&1 || status=$?

grep -E '^(escaped: |wrong kinds: |ten megabyte strings: |hostile page: )' "$log" || true
grep -E '^\[  (PASSED|FAILED)  \]' "$log" || true
# The log goes with the scratch folder: show what failed.
((status == 0)) || grep -E -A4 'Failure$' "$log" | head -80 >&2
exit "$status"
