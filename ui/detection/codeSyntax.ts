// Code marks shared by the content-type classifier and the code detector.

const ARROW_OR_MEMBER = /=>|\{\s*[\w"']+\s*[:=]/;
const TAG_OPENING = /<\/?[A-Za-z]/;

/**
 * Whether a tag "<\/?[A-Za-z][^>]*>" occurs. Its `[^>]*` reaches the first ">"
 * after the opening, so an opening anywhere before the last ">" is enough;
 * searching that way keeps a text full of unclosed "<a" linear.
 */
function hasTag(text: string): boolean {
  const lastClose = text.lastIndexOf('>');
  return lastClose > 0 && TAG_OPENING.test(text.slice(0, lastClose));
}

/** The arrow "=>", a brace opening a member or assignment ("{ name:"), or a tag. */
export function hasCodeSyntax(text: string): boolean {
  return ARROW_OR_MEMBER.test(text) || hasTag(text);
}
