// Text rules shared by every detector and classifier. JavaScript's `\s` and
// `String.prototype.trim` use exactly the product's white-space set, so the
// helpers below lean on them; lengths are UTF-16 code units throughout.

/** Removes white space at both ends. */
export function trimText(text: string): string {
  return text.trim();
}

/** Removes every white-space character, wherever it stands. */
export function removeWhiteSpace(text: string): string {
  return text.replace(/\s+/g, '');
}

function isHighSurrogate(unit: number): boolean {
  return unit >= 0xd800 && unit <= 0xdbff;
}

export function isLowSurrogate(unit: number): boolean {
  return unit >= 0xdc00 && unit <= 0xdfff;
}

/** Whether a cut before code unit `index` would fall between the two halves of a surrogate pair. */
export function splitsSurrogatePair(text: string, index: number): boolean {
  return (
    index > 0 &&
    isHighSurrogate(text.charCodeAt(index - 1)) &&
    isLowSurrogate(text.charCodeAt(index))
  );
}

/**
 * Keeps the first `limit` code units. A cut that would fall inside a
 * surrogate pair drops the whole character, so no lone half is produced.
 */
export function cutText(text: string, limit: number): string {
  if (text.length <= limit) return text;
  const end = Math.max(0, limit);
  return text.slice(0, splitsSurrogatePair(text, end) ? end - 1 : end);
}

/** Splits at line feeds; a carriage return right before a line feed belongs to the break. */
export function splitLines(text: string): string[] {
  return text.split('\n').map((line) => (line.endsWith('\r') ? line.slice(0, -1) : line));
}

/** The part before the first line feed, without a carriage return just before it. */
export function firstLine(text: string): string {
  const end = text.indexOf('\n');
  if (end < 0) return text;
  return text.charCodeAt(end - 1) === 0x0d ? text.slice(0, end - 1) : text.slice(0, end);
}

/** Nearest integer, halves upward (what `Math.round` does, also for negatives). */
export function roundHalfUp(value: number): number {
  return Math.round(value);
}

/**
 * Whether a sticky pattern matches at the start of some line: at the start of
 * the text or right after a line feed. Jumping between line feeds is much
 * faster on long texts than a search for "(?:^|\n)…".
 */
export function someLineStartsWith(text: string, sticky: RegExp): boolean {
  for (let start = 0; start >= 0; start = nextLineStart(text, start)) {
    sticky.lastIndex = start;
    if (sticky.test(text)) return true;
  }
  return false;
}

function nextLineStart(text: string, from: number): number {
  const lineFeed = text.indexOf('\n', from);
  return lineFeed < 0 ? -1 : lineFeed + 1;
}
