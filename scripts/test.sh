#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the interface's lint,
# type check, unit and end-to-end tests, then the core's tests. Ends with one summary line.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"

reports="$root/build/test-reports"
mkdir -p "$reports"

echo "== Interface: lint and unit tests"
(cd "$root/ui" && npm run --silent lint)
ui_status=0
(cd "$root/ui" && npx vitest run --reporter=default --reporter=json \
  --outputFile.json="$reports/vitest.json") || ui_status=$?

echo "== Interface: end-to-end tests in Chromium"
e2e_status=0
(cd "$root/ui" && npm run --silent e2e -- --reporter=default --reporter=json \
  --outputFile.json="$reports/e2e.json") || e2e_status=$?

echo "== Core: unit, command and desktop tests"
core_status=0
"$root/scripts/with-desktop-session.sh" ctest --test-dir "$root/build" --output-on-failure --parallel "$(nproc)" \
  --output-junit "$reports/ctest.xml" || core_status=$?

node "$root/scripts/summarize-tests.mjs" "$reports/vitest.json" "$reports/e2e.json" "$reports/ctest.xml"
exit $((ui_status || e2e_status || core_status))
