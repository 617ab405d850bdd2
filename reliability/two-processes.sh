#!/usr/bin/env bash
# Two processes write and list the same database at once. Every command must succeed
# (no "database is locked") and every acknowledged write must be stored.
# Usage: reliability/two-processes.sh [SECONDS]
set -euo pipefail

seconds=${1:-30}
source "$(dirname "$0")/common.sh"
"$tool" clips_list >/dev/null

# Writes and lists until the deadline; records acknowledged ids and every failure's message.
loop() {
  local name=$1 deadline=$2 i=0
  while ((SECONDS < deadline)); do
    i=$((i + 1))
    if "$tool" clips_upsert "$(upsert_args "$name-$i")" >/dev/null 2>>"$work/$name.failures"; then
      echo "$name-$i" >>"$work/$name.acked"
    fi
    ((i % 5)) || "$tool" clips_list >/dev/null 2>>"$work/$name.failures" || true
    echo >>"$work/$name.calls"
    ((i % 5)) || echo >>"$work/$name.calls"
  done
}

deadline=$((SECONDS + seconds))
touch "$work"/{a,b}.{acked,failures,calls}
loop a "$deadline" &
loop b "$deadline" &
wait

sort "$work/a.acked" "$work/b.acked" >"$work/acked"
stored_ids >"$work/stored"
lost=$(comm -23 "$work/acked" "$work/stored" | wc -l)
failures=$(cat "$work/a.failures" "$work/b.failures" | grep -c . || true)
locked=$(cat "$work/a.failures" "$work/b.failures" | grep -ci locked || true)

echo "seconds: $seconds"
echo "commands: $(cat "$work/a.calls" "$work/b.calls" | wc -l)"
echo "acknowledged writes: $(wc -l <"$work/acked")"
echo "failed commands: $failures (database is locked: $locked)"
echo "lost: $lost"
((lost == 0 && failures == 0))
