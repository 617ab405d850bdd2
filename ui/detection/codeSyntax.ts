// Code marks shared by the content-type classifier and the code detector.

// Tried at each "{" only: a regular-expression search for the brace is slow on long texts.
const MEMBER_OPENING = /\{\s*[\w"']+\s*[:=]/y;
const TAG_OPENING = /<\/?[A-Za-z]/;

function hasMemberOpening(text: string): boolean {
  for (let brace = text.indexOf('{'); brace >= 0; brace = text.indexOf('{', brace + 1)) {
    MEMBER_OPENING.lastIndex = brace;
    if (MEMBER_OPENING.test(text)) return true;
  }
  return false;
}

/**
 * Whether a tag "<\/?[A-Za-z][^>]*>" occurs. Its `[^>]*` reaches the first ">"
 * after the opening, so an opening anywhere before the last ">" is enough;
 * searching that way keeps a text full of unclosed "<a" linear.
 */
function hasTag(text: string): boolean {
  const firstOpen = text.indexOf('<');
  const lastClose = text.lastIndexOf('>');
  return (
    firstOpen >= 0 && firstOpen < lastClose && TAG_OPENING.test(text.slice(firstOpen, lastClose))
  );
}

/** The arrow "=>", a brace opening a member or assignment ("{ name:"), or a tag. */
export function hasCodeSyntax(text: string): boolean {
  return text.includes('=>') || hasMemberOpening(text) || hasTag(text);
}
