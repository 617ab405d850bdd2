#!/usr/bin/env bash
# Kills a writer with SIGKILL at random moments and checks what it had been told was saved.
# Each round: a loop of scrivlet-command calls writes new clips and, as the interface does
# for a copied image, saves a PNG with clipboard_image_save and then upserts an image clip
# naming the returned path; now and then it saves a larger picture again under an id a row
# already names. Each id is recorded once its command has answered success; the loop is
# killed after a random delay. Then the database must pass SQLite's integrity check and hold
# every recorded clip, every row's imagePath must name a complete PNG, and the files of the
# images folder that no row names (saves whose clip never came) are counted.
# Usage: reliability/crash-safety.sh [ROUNDS]
set -euo pipefail

rounds=${1:-50}
source "$(dirname "$0")/common.sh"
database="$XDG_DATA_HOME/com.scrivlet.desktop/scrivlet.sqlite3"
images="$XDG_DATA_HOME/com.scrivlet.desktop/images"
acked="$work/acked"
acked_images="$work/acked-images"
image_rows="$work/image-rows"
: >"$acked"
: >"$acked_images"
: >"$image_rows"

# Distinct small pictures, and a larger noisy one that takes a while to encode and write.
pictures="$work/pictures"
mkdir -p "$pictures"
for n in $(seq 0 15); do
  convert -size "$((8 + n))x$((5 + n))" "xc:rgb($((n * 16)),$((255 - n * 16)),90)" "PNG32:$pictures/$n.png"
done
convert -size 900x900 xc:gray +noise Random "PNG32:$pictures/large.png"
# What the clipboard monitor knows of a picture before it is saved: fingerprint and size.
for file in "$pictures"/*.png; do
  "$tool" --image 1="$file" clipboard_image_fingerprint '{"image":1}' |
    python3 -c 'import json,sys; i=json.load(sys.stdin); print(i["fingerprint"], i["width"], i["height"])' \
      >"${file%.png}.info"
done

# The clip the interface builds for a saved image. Usage: image_upsert_args ID PATH_JSON FINGERPRINT W H
image_upsert_args() {
  printf '{"clip":{"id":"%s","title":"Image · %sx%s","rawContent":"Copied image","normalizedContent":"%s","contentType":"image","createdAt":"2024-05-01T09:30:00.000Z","updatedAt":"2024-05-01T09:30:00.000Z","lastCopiedAt":"2024-05-01T09:30:00.000Z","copyCount":1,"isFavorite":false,"isSensitive":false,"tags":[],"imagePath":%s}}' \
    "$1" "$4" "$5" "$3" "$2"
}

# Saves picture FILE under ID and upserts its clip; records each acknowledgement.
save_image_clip() {
  local id=$1 picture=$2 path
  path=$("$tool" --image 1="$pictures/$picture.png" clipboard_image_save "{\"id\":\"$id\",\"image\":1}") || return 0
  echo "$id" >>"$acked_images"
  # shellcheck disable=SC2046 # the info file holds three words
  "$tool" clips_upsert "$(image_upsert_args "$id" "$path" $(cat "$pictures/$picture.info"))" >/dev/null &&
    echo "$id" >>"$acked" && echo "$id" >>"$image_rows"
}

# Text clips, image clips and saves over an image a row names, in turn; each round starts at
# another of the three, so that the kill lands in each of them.
writer() {
  local round=$1 i=$(($1 % 3))
  while true; do
    i=$((i + 1))
    case $((i % 3)) in
      1)
        # A longer text now and then spills onto overflow pages.
        local text="round $round write $i"
        ((i % 7)) || text=$(head -c 6000 /dev/zero | tr '\0' 'x')
        "$tool" clips_upsert "$(upsert_args "r$round-w$i" "$text")" >/dev/null && echo "r$round-w$i" >>"$acked"
        ;;
      2) save_image_clip "r$round-i$i" "$(((round * 7 + i) % 16))" ;;
      0) [[ ! -s "$image_rows" ]] || save_image_clip "$(shuf -n 1 "$image_rows")" large ;;
    esac
  done
}

# Reads the rows' image paths on standard input; prints how many rows name a missing file, how
# many a file that is not a complete PNG, how many PNG files no row names and how many other
# files (saves cut short) lie there; appends the paths of the first two kinds to bad-rows.
check_images() {
  python3 -c "$check_images_py" "$images" 2>>"$work/bad-rows"
}
check_images_py=$(
  cat <<'PY'
import os, struct, sys, zlib

def complete_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if not data.startswith(b"\x89PNG\r\n\x1a\n"):
        return False
    at, idat, ended = 8, b"", False
    while at + 8 <= len(data) and not ended:
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        crc = data[at + 8 + length:at + 12 + length]
        if len(body) != length or len(crc) != 4 or zlib.crc32(kind + body) != struct.unpack(">I", crc)[0]:
            return False
        idat += body if kind == b"IDAT" else b""
        ended = kind == b"IEND"
        at += 12 + length
    inflate = zlib.decompressobj()
    try:
        inflate.decompress(idat)
    except zlib.error:
        return False
    return ended and inflate.eof

folder = sys.argv[1]
named = {line.rstrip("\n") for line in sys.stdin if line.strip()}
missing = [p for p in named if not os.path.isfile(p)]
torn = [p for p in named if os.path.isfile(p) and not complete_png(p)]
files = {os.path.join(folder, n) for n in os.listdir(folder)} if os.path.isdir(folder) else set()
unnamed = files - named
orphans = [p for p in unnamed if p.endswith(".png")]
print(len(missing), len(torn), len(orphans), len(unnamed) - len(orphans))
for p in missing:
    print("missing", p, file=sys.stderr)
for p in torn:
    print("torn", p, file=sys.stderr)
PY
)

# A few image clips to begin with, so that saves over a named file happen from the first round.
for n in 0 1 2; do save_image_clip "seed-$n" "$n"; done

integrity_failures=0
orphans=0
unfinished=0
: >"$work/bad-rows"
for round in $(seq "$rounds"); do
  setsid bash -c "$(declare -f writer save_image_clip upsert_args image_upsert_args); tool='$tool'; acked='$acked'; acked_images='$acked_images'; image_rows='$image_rows'; pictures='$pictures'; writer $round" &
  writer_pid=$!
  sleep "0.$((RANDOM % 9 + 1))$((RANDOM % 10))"
  kill -KILL -- "-$writer_pid" 2>/dev/null || true
  wait "$writer_pid" 2>/dev/null || true
  result=$(sqlite3 -readonly "$database" 'PRAGMA integrity_check' 2>&1 || true)
  [[ "$result" == "ok" ]] || { integrity_failures=$((integrity_failures + 1)); echo "round $round: $result"; }
  read -r missing torn orphans unfinished < <(sqlite3 -readonly "$database" \
    'SELECT image_path FROM clips WHERE image_path IS NOT NULL' | check_images)
  ((missing + torn == 0)) || echo "round $round: $missing rows name a missing PNG, $torn a torn one"
done
# Each row once, however many rounds found it so.
missing_rows=$(sort -u "$work/bad-rows" | grep -c '^missing' || true)
torn_rows=$(sort -u "$work/bad-rows" | grep -c '^torn' || true)

stored="$work/stored"
stored_ids >"$stored"
# An id saved again is acknowledged again; it counts once as a clip to find.
lost=$(sort -u "$acked" | comm -23 - "$stored" | wc -l)

echo "rounds: $rounds"
echo "acknowledged writes: $(($(wc -l <"$acked") + $(wc -l <"$acked_images"))) (clips: $(wc -l <"$acked"), images: $(wc -l <"$acked_images"))"
echo "lost: $lost"
echo "integrity failures: $integrity_failures"
echo "rows naming a missing PNG: $missing_rows"
echo "rows naming a torn PNG: $torn_rows"
echo "orphan PNG files left: $orphans (and $unfinished files of saves cut short)"
((lost == 0 && integrity_failures == 0 && missing_rows == 0 && torn_rows == 0))
