# Shared by the reliability scripts (source it): builds Scrivlet, points XDG_DATA_HOME at a
# scratch folder removed on exit, and defines helpers around scrivlet-command.
# SCRIVLET_BUILD_DIR names a build folder configured already (default: build/, built in full);
# there only scrivlet-command and the targets named in reliability_targets are built.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${SCRIVLET_BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh" >/dev/null
if [[ -n "${SCRIVLET_BUILD_DIR:-}" ]]; then
  # A folder of one's own on a shared machine: only what the scripts run, two jobs.
  # shellcheck disable=SC2086 # a list of target names
  cmake --build "$build" --parallel 2 --target scrivlet-command ${reliability_targets:-} >/dev/null
else
  "$root/scripts/build.sh"
fi

tool="$build/scrivlet-command"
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
