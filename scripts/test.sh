#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the interface's lint,
# the core's format, unit and end-to-end tests, then the core's tests, plainly and under sanitizers.
# Ends with one summary line.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"

reports="$root/build/test-reports"
mkdir -p "$reports"

echo "== Lint: the interface's ESLint and Prettier, the core's clang-format"
(cd "$root/ui" && npm run --silent lint)
"$root/scripts/format.sh" --check

echo "== Interface: unit tests"
ui_status=0
(cd "$root/ui" && npx vitest run --reporter=default --reporter=json \
  --outputFile.json="$reports/vitest.json") || ui_status=$?

echo "== Interface: end-to-end tests in Chromium"
e2e_status=0
(cd "$root/ui" && npm run --silent e2e -- --reporter=default --reporter=json \
  --outputFile.json="$reports/e2e.json") || e2e_status=$?

echo "== Core: unit, command and desktop tests"
core_status=0
# Every test runs once: a fault that shows one run in three must not end green.
"$root/scripts/with-desktop-session.sh" ctest --test-dir "$root/build" --output-on-failure --parallel "$(nproc)" \
  --output-junit "$reports/ctest.xml" || core_status=$?

echo "== Core: unit tests under AddressSanitizer and UndefinedBehaviorSanitizer"
sanitize_status=0
rm -f "$reports/ctest-sanitize.xml"
(cmake -S "$root" -B "$root/build-sanitize" -DCMAKE_BUILD_TYPE=Debug -DSCRIVLET_SANITIZE=ON \
  -DSCRIVLET_SHELL=OFF -DSCRIVLET_BENCH=OFF >/dev/null &&
  cmake --build "$root/build-sanitize" --parallel "$(nproc)" &&
  "$root/scripts/with-desktop-session.sh" ctest --test-dir "$root/build-sanitize" --output-on-failure \
    --parallel "$(nproc)" --output-junit "$reports/ctest-sanitize.xml") || sanitize_status=$?

node "$root/scripts/summarize-tests.mjs" "$reports/vitest.json" "$reports/e2e.json" "$reports/ctest.xml" \
  "$reports/ctest-sanitize.xml"
exit $((ui_status || e2e_status || core_status || sanitize_status))
