// Lengths are UTF-16 code units; a record crossing to the core must stay valid Unicode.

function isHighSurrogate(unit: number): boolean {
  return unit >= 0xd800 && unit <= 0xdbff;
}

function isLowSurrogate(unit: number): boolean {
  return unit >= 0xdc00 && unit <= 0xdfff;
}

/** The length of `text` in UTF-8, as the core counts it; a lone surrogate counts as U+FFFD. */
export function utf8Length(text: string): number {
  let bytes = 0;
  for (let i = 0; i < text.length; i += 1) {
    const unit = text.charCodeAt(i);
    if (unit < 0x80) bytes += 1;
    else if (unit < 0x800) bytes += 2;
    else if (isHighSurrogate(unit) && isLowSurrogate(text.charCodeAt(i + 1))) {
      bytes += 4;
      i += 1;
    } else bytes += 3;
  }
  return bytes;
}

/** The first `limit` code units, one fewer when the cut would split a surrogate pair. */
export function cutAtCharBoundary(text: string, limit: number): string {
  if (text.length <= limit) return text;
  return text.slice(0, isHighSurrogate(text.charCodeAt(limit - 1)) ? limit - 1 : limit);
}

/** More than a few clamped lines or one cut-off line can show; a clip's own view shows all. */
const EXCERPT_LIMIT = 2_000;

/**
 * The start of a text shown where only its first lines fit, "…" after a cut: WebKit lays
 * a clamped or cut-off text out whole, which takes long for a large text.
 */
export function excerpt(text: string): string {
  return text.length <= EXCERPT_LIMIT ? text : `${cutAtCharBoundary(text, EXCERPT_LIMIT)}…`;
}
