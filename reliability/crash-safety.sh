#!/usr/bin/env bash
# Kills a writer with SIGKILL at random moments and checks what it had been told was saved.
# Each round: a loop of scrivlet-command clips_upsert calls writes new clips and records
# each id once the command has answered success; it is killed after a random delay; then
# the database must pass SQLite's integrity check and hold every recorded id.
# Usage: reliability/crash-safety.sh [ROUNDS]
set -euo pipefail

rounds=${1:-50}
source "$(dirname "$0")/common.sh"
database="$XDG_DATA_HOME/com.scrivlet.desktop/scrivlet.sqlite3"
acked="$work/acked"
: >"$acked"

writer() {
  local round=$1 i=0
  while true; do
    i=$((i + 1))
    # A longer text now and then spills onto overflow pages.
    local text="round $round write $i"
    ((i % 7)) || text=$(head -c 6000 /dev/zero | tr '\0' 'x')
    "$tool" clips_upsert "$(upsert_args "r$round-w$i" "$text")" >/dev/null && echo "r$round-w$i" >>"$acked"
  done
}

integrity_failures=0
for round in $(seq "$rounds"); do
  setsid bash -c "$(declare -f writer upsert_args); tool='$tool'; acked='$acked'; writer $round" &
  writer_pid=$!
  sleep "0.$((RANDOM % 9 + 1))$((RANDOM % 10))"
  kill -KILL -- "-$writer_pid" 2>/dev/null || true
  wait "$writer_pid" 2>/dev/null || true
  result=$(sqlite3 -readonly "$database" 'PRAGMA integrity_check' 2>&1 || true)
  [[ "$result" == "ok" ]] || { integrity_failures=$((integrity_failures + 1)); echo "round $round: $result"; }
done

stored="$work/stored"
stored_ids >"$stored"
sort -o "$acked" "$acked"
lost=$(comm -23 "$acked" "$stored" | wc -l)

echo "rounds: $rounds"
echo "acknowledged writes: $(wc -l <"$acked")"
echo "lost: $lost"
echo "integrity failures: $integrity_failures"
((lost == 0 && integrity_failures == 0))
