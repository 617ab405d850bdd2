# Shared by the reliability scripts: prints the arguments of clips_upsert for one text clip.
# Usage: upsert_args ID [TEXT]
upsert_args() {
  local id=$1 text=${2:-"Reliability text $1"}
  printf '{"clip":{"id":"%s","title":"%s","rawContent":"%s","normalizedContent":"%s","contentType":"text","createdAt":"2024-05-01T09:30:00.000Z","updatedAt":"2024-05-01T09:30:00.000Z","lastCopiedAt":"2024-05-01T09:30:00.000Z","copyCount":1,"isFavorite":false,"isSensitive":false,"tags":["reliability"]}}' \
    "$id" "$id" "$text" "$text"
}
