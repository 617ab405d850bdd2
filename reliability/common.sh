# Shared by the reliability scripts (source it): builds Scrivlet, points XDG_DATA_HOME at a
# scratch folder removed on exit, and defines helpers around scrivlet-command.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/install-deps.sh" >/dev/null
"$root/scripts/build.sh"

tool="$root/build/scrivlet-command"
work=$(mktemp -d /tmp/scrivlet-reliability-XXXXXX)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/data"

# Prints the arguments of clips_upsert for one text clip. Usage: upsert_args ID [TEXT]
upsert_args() {
  local id=$1 text=${2:-"Reliability text $1"}
  printf '{"clip":{"id":"%s","title":"%s","rawContent":"%s","normalizedContent":"%s","contentType":"text","createdAt":"2024-05-01T09:30:00.000Z","updatedAt":"2024-05-01T09:30:00.000Z","lastCopiedAt":"2024-05-01T09:30:00.000Z","copyCount":1,"isFavorite":false,"isSensitive":false,"tags":["reliability"]}}' \
    "$id" "$id" "$text" "$text"
}

# The ids the history holds, sorted.
stored_ids() {
  "$tool" clips_list | python3 -c 'import json,sys; print("\n".join(c["id"] for c in json.load(sys.stdin)))' | sort
}
