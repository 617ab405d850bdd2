// A note body is plain text, or rich text: a closed subset of HTML behind a prefix.

export const RICH_TEXT_PREFIX = 'scrivlet:rich:v1:';

type AllowedTag = 'strong' | 'em' | 's' | 'ul' | 'ol' | 'li' | 'p' | 'div';

const CANONICAL_TAGS: Readonly<Record<string, AllowedTag>> = {
  strong: 'strong',
  b: 'strong',
  em: 'em',
  i: 'em',
  s: 's',
  strike: 's',
  del: 's',
  ul: 'ul',
  ol: 'ol',
  li: 'li',
  p: 'p',
  div: 'div',
};

// Inline styles vanish inside an element of their own kind.
const COLLAPSING_TAGS: ReadonlySet<AllowedTag> = new Set(['strong', 'em', 's']);

const NAMED_REFERENCES: Readonly<Record<string, string>> = {
  nbsp: ' ',
  amp: '&',
  lt: '<',
  gt: '>',
  quot: '"',
};

const CHARACTER_REFERENCE = /&(?:(nbsp|amp|lt|gt|quot);|#[xX]([0-9a-fA-F]+);|#([0-9]+);)/gi;

export function isRichText(text: string): boolean {
  return text.startsWith(RICH_TEXT_PREFIX);
}

export function escapeHtml(text: string): string {
  return text
    .replaceAll('&', '&amp;')
    .replaceAll('<', '&lt;')
    .replaceAll('>', '&gt;')
    .replaceAll('"', '&quot;')
    .replaceAll("'", '&#39;');
}

function isCharacter(codePoint: number): boolean {
  // A lone surrogate would make the record invalid Unicode, which the core refuses.
  return codePoint <= 0x10ffff && (codePoint < 0xd800 || codePoint > 0xdfff);
}

/** Decodes the references rich text uses, in one pass; anything else stays as written. */
export function decodeEntities(text: string): string {
  return text.replace(
    CHARACTER_REFERENCE,
    (reference, name: string | undefined, hex: string | undefined, decimal: string | undefined) => {
      if (name !== undefined) return NAMED_REFERENCES[name.toLowerCase()] ?? reference;
      const codePoint = hex !== undefined ? parseInt(hex, 16) : Number(decimal);
      return isCharacter(codePoint) ? String.fromCodePoint(codePoint) : reference;
    },
  );
}

function sanitizeNodes(nodes: NodeListOf<ChildNode>, context: AllowedTag | undefined): string {
  let html = '';
  for (const node of nodes) html += sanitizeNode(node, context);
  return html;
}

function sanitizeNode(node: ChildNode, context: AllowedTag | undefined): string {
  if (node.nodeType === Node.TEXT_NODE) {
    // The editor anchors its caret with zero-width spaces; they never reach a body.
    return escapeHtml((node.textContent ?? '').replaceAll('\u200b', ''));
  }
  if (node.nodeType !== Node.ELEMENT_NODE) return '';
  const name = (node as Element).localName.toLowerCase();
  if (name === 'br') return '<br>';
  const tag = CANONICAL_TAGS[name];
  if (tag === undefined) return sanitizeNodes(node.childNodes, context);
  const inner = sanitizeNodes(node.childNodes, tag);
  if (tag === context && COLLAPSING_TAGS.has(tag)) return inner;
  return `<${tag}>${inner}</${tag}>`;
}

/** Reduces any HTML to the rich-text subset, through the page's own HTML parser. */
export function sanitizeRichHtml(html: string): string {
  const document = new DOMParser().parseFromString(html, 'text/html');
  return sanitizeNodes(document.body.childNodes, undefined);
}

export function richToEditorHtml(body: string): string {
  if (isRichText(body)) return sanitizeRichHtml(body.slice(RICH_TEXT_PREFIX.length));
  return escapeHtml(body).replace(/\r?\n/g, '<br>');
}

/** A stored body; markup with no text in it is stored as an empty note. */
export function editorHtmlToRich(html: string): string {
  const body = RICH_TEXT_PREFIX + sanitizeRichHtml(html);
  return richToPlainText(body).trim() === '' ? '' : body;
}

/** Removes each "<" with everything up to the next ">"; a "<" without one stays. */
function removeTags(markup: string): string {
  let text = '';
  let from = 0;
  for (let open = markup.indexOf('<'); open >= 0; open = markup.indexOf('<', from)) {
    const close = markup.indexOf('>', open);
    if (close < 0) break;
    text += markup.slice(from, open);
    from = close + 1;
  }
  return text + markup.slice(from);
}

export function richToPlainText(body: string): string {
  if (!isRichText(body)) return body;
  const markup = body
    .slice(RICH_TEXT_PREFIX.length)
    .replace(/<br\s*(?:\/\s*)?>/gi, '\n')
    .replace(/<\/(?:p|div|li)>/gi, '\n');
  return decodeEntities(removeTags(markup))
    .replace(/\n{3,}/g, '\n\n')
    .trim();
}
