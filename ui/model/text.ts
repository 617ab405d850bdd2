// Lengths are UTF-16 code units; a record crossing to the core must stay valid Unicode.

function isHighSurrogate(unit: number): boolean {
  return unit >= 0xd800 && unit <= 0xdbff;
}

/** The first `limit` code units, one fewer when the cut would split a surrogate pair. */
export function cutAtCharBoundary(text: string, limit: number): string {
  if (text.length <= limit) return text;
  return text.slice(0, isHighSurrogate(text.charCodeAt(limit - 1)) ? limit - 1 : limit);
}
