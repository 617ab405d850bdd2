// Formatting on the editor's live DOM. Each operation takes the surface and a range
// inside it, changes the markup in place and returns the range to select afterwards.

export type InlineTag = 'strong' | 'em' | 's';
export type ListTag = 'ul' | 'ol';

/** Holds the caret where a new or split inline element would otherwise be empty. */
export const CARET_ANCHOR = '\u200b';

// Each unwrapping pass removes one level of nesting; the bound stops a runaway loop.
const MAX_UNWRAP_PASSES = 20;

const BLOCK_ELEMENTS = new Set(['div', 'p', 'li', 'ul', 'ol']);

/** The caret after the surface's last character, inside its last block. */
export function caretAtEnd(surface: HTMLElement): Range {
  let last: Node = surface;
  while (last.lastChild !== null) last = last.lastChild;
  const end = surface.ownerDocument.createRange();
  if (last.nodeType === Node.TEXT_NODE) end.setStart(last, last.textContent?.length ?? 0);
  else if (last !== surface && last.nodeName === 'BR') end.setStartBefore(last);
  else end.selectNodeContents(last);
  end.collapse(false);
  return end;
}

/** The selection's range when it lies inside the surface; otherwise the caret at its end. */
export function selectionRangeIn(surface: HTMLElement): Range {
  const selection = surface.ownerDocument.getSelection();
  if (selection && selection.rangeCount > 0) {
    const range = selection.getRangeAt(0);
    if (surface.contains(range.startContainer) && surface.contains(range.endContainer)) {
      return range;
    }
  }
  surface.focus();
  const end = surface.ownerDocument.createRange();
  end.selectNodeContents(surface);
  end.collapse(false);
  return end;
}

function enclosingElement(node: Node, tag: string, surface: HTMLElement): Element | null {
  for (
    let element = node instanceof Element ? node : node.parentElement;
    element && element !== surface && surface.contains(element);
    element = element.parentElement
  ) {
    if (element.localName === tag) return element;
  }
  return null;
}

function isBlank(text: string): boolean {
  return text.replaceAll(CARET_ANCHOR, '').trim() === '';
}

function hasContent(node: DocumentFragment | Element): boolean {
  return !isBlank(node.textContent) || node.querySelector('br') !== null;
}

// A split leaves clones of partly selected inline elements; empty ones would linger as markup.
function copyWith(element: Element, fragment: DocumentFragment): Element | null {
  for (const inline of fragment.querySelectorAll('strong, em, s')) {
    if (!hasContent(inline)) inline.remove();
  }
  if (!hasContent(fragment)) return null;
  const copy = element.cloneNode(false) as Element;
  copy.append(fragment);
  return copy;
}

function rangeOver(document: Document, first: Node, last: Node): Range {
  const range = document.createRange();
  range.setStartBefore(first);
  range.setEndAfter(last);
  return range;
}

function caretAt(document: Document, node: Node, offset: number): Range {
  const range = document.createRange();
  range.setStart(node, offset);
  range.collapse(true);
  return range;
}

/** Splits the element into a wrapped part before the range, the range unwrapped, and a wrapped part after. */
function splitAround(element: Element, range: Range): Range {
  const document = element.ownerDocument;
  const before = document.createRange();
  before.setStart(element, 0);
  before.setEnd(range.startContainer, range.startOffset);
  const after = document.createRange();
  after.setStart(range.endContainer, range.endOffset);
  after.setEnd(element, element.childNodes.length);

  const collapsed = range.collapsed;
  const head = copyWith(element, before.extractContents());
  const tail = copyWith(element, after.extractContents());
  const content = collapsed ? [] : [...element.childNodes];
  const anchor = document.createTextNode(CARET_ANCHOR);
  const middle = content.length > 0 ? content : [anchor];
  element.replaceWith(...[head, ...middle, tail].filter((part) => part !== null));

  const [first] = content;
  const last = content.at(-1);
  // After the anchor: at its start, the browser would put what is typed back inside the element.
  return first && last
    ? rangeOver(document, first, last)
    : caretAt(document, anchor, anchor.length);
}

interface SelectedText {
  node: Text;
  selected: string;
}

/** Every text node the range touches, with the part of it that is selected. */
function selectedTexts(document: Document, range: Range): SelectedText[] {
  const part = (node: Text): SelectedText => ({
    node,
    selected: node.data.slice(
      node === range.startContainer ? range.startOffset : 0,
      node === range.endContainer ? range.endOffset : node.length,
    ),
  });
  const root = range.commonAncestorContainer;
  if (root instanceof Text) return [part(root)];
  const walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
  const texts: SelectedText[] = [];
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    if (node instanceof Text && range.intersectsNode(node)) texts.push(part(node));
  }
  return texts;
}

function isFullyFormatted(range: Range, tag: InlineTag, surface: HTMLElement): boolean {
  return selectedTexts(surface.ownerDocument, range).every(
    ({ node, selected }) => isBlank(selected) || enclosingElement(node, tag, surface) !== null,
  );
}

function unwrapAll(fragment: DocumentFragment, tag: InlineTag): void {
  for (const element of fragment.querySelectorAll(tag)) element.replaceWith(...element.childNodes);
}

/** Puts the fragment where the range was and returns a range over what was inserted. */
function insertSelected(document: Document, range: Range, fragment: DocumentFragment): Range {
  const first = fragment.firstChild;
  const last = fragment.lastChild;
  range.insertNode(fragment);
  return first && last ? rangeOver(document, first, last) : range;
}

/** Bold, italic or strikethrough: unwraps it around the range, removes it, or applies it. */
export function toggleInlineFormat(surface: HTMLElement, range: Range, tag: InlineTag): Range {
  const document = surface.ownerDocument;
  let current = range;
  let unwrapped = false;
  for (let pass = 0; pass < MAX_UNWRAP_PASSES; pass += 1) {
    const start = enclosingElement(current.startContainer, tag, surface);
    const end = enclosingElement(current.endContainer, tag, surface);
    if (!start || start !== end) break;
    current = splitAround(start, current);
    unwrapped = true;
  }
  if (unwrapped) return current;

  if (!current.collapsed && isFullyFormatted(current, tag, surface)) {
    const content = current.extractContents();
    unwrapAll(content, tag);
    return insertSelected(document, current, content);
  }

  const element = document.createElement(tag);
  if (current.collapsed) {
    const anchor = document.createTextNode(CARET_ANCHOR);
    element.append(anchor);
    current.insertNode(element);
    return caretAt(document, anchor, anchor.length);
  }
  element.append(current.extractContents());
  current.insertNode(element);
  const selected = document.createRange();
  selected.selectNodeContents(element);
  return selected;
}

/** The text of a fragment with its line breaks and block boundaries as line feeds. */
function linesOf(node: Node): string {
  if (node instanceof Text) return node.data;
  if (node instanceof Element && node.localName === 'br') return '\n';
  let text = '';
  for (const child of node.childNodes) text += linesOf(child);
  return node instanceof Element && BLOCK_ELEMENTS.has(node.localName) ? `\n${text}\n` : text;
}

/** Replaces the range with a list of its lines, or with one empty item at a caret. */
export function insertList(surface: HTMLElement, range: Range, tag: ListTag): Range {
  const document = surface.ownerDocument;
  const collapsed = range.collapsed;
  const lines = collapsed
    ? []
    : linesOf(range.cloneContents())
        .replaceAll(CARET_ANCHOR, '')
        .split(/\r?\n/)
        .filter((line) => line !== '');
  const items = lines.length > 0 ? lines : [CARET_ANCHOR];

  const list = document.createElement(tag);
  for (const item of items) {
    const li = document.createElement('li');
    li.textContent = item;
    list.append(li);
  }
  range.deleteContents();
  range.insertNode(list);

  if (collapsed) {
    const text = list.firstChild?.firstChild;
    if (text instanceof Text) return caretAt(document, text, text.length);
  }
  const selected = document.createRange();
  selected.selectNodeContents(list);
  return selected;
}

/** Replaces the range with the lines of a text, separated by line breaks; the caret goes after them. */
export function insertPlainText(surface: HTMLElement, range: Range, text: string): Range {
  const document = surface.ownerDocument;
  const fragment = document.createDocumentFragment();
  text
    .replaceAll('\r\n', '\n')
    .split('\n')
    .forEach((line, index) => {
      if (index > 0) fragment.append(document.createElement('br'));
      fragment.append(document.createTextNode(line));
    });
  const last = fragment.lastChild;
  range.deleteContents();
  range.insertNode(fragment);
  if (!last) return range;
  const caret = document.createRange();
  caret.setStartAfter(last);
  caret.collapse(true);
  return caret;
}
