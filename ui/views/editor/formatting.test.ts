// @vitest-environment jsdom
import { afterEach, describe, expect, it } from 'vitest';
import {
  CARET_ANCHOR,
  insertList,
  insertPlainText,
  selectionRangeIn,
  toggleInlineFormat,
} from './formatting';
import type { InlineTag, ListTag } from './formatting';

// Markup in these tests writes the selection as [ and ], a caret as |, and a caret anchor as ~.
const MARKERS = /[[\]|]/g;

function surfaceWith(markup: string): { surface: HTMLElement; range: Range } {
  const surface = document.createElement('div');
  surface.contentEditable = 'true';
  // jsdom focuses only elements with a tab index, whatever their editability.
  surface.tabIndex = 0;
  document.body.append(surface);
  surface.innerHTML = markup.replaceAll('~', CARET_ANCHOR);

  const range = document.createRange();
  const place = (marker: string, node: Node, offset: number): void => {
    if (marker !== ']') range.setStart(node, offset);
    if (marker !== '[') range.setEnd(node, offset);
  };
  const walker = document.createTreeWalker(surface, NodeFilter.SHOW_TEXT);
  const texts: Text[] = [];
  for (let node = walker.nextNode(); node; node = walker.nextNode()) texts.push(node as Text);
  for (const text of texts) {
    const markers = [...text.data.matchAll(MARKERS)];
    if (markers.length === 0) continue;
    const stripped = text.data.replace(MARKERS, '');
    if (stripped === '') {
      const parent = text.parentNode as Node;
      const index = [...parent.childNodes].indexOf(text);
      text.remove();
      for (const [marker] of markers) place(marker, parent, index);
      continue;
    }
    text.data = stripped;
    markers.forEach(({ 0: marker, index }, seen) => place(marker, text, index - seen));
  }
  return { surface, range };
}

function insertMarker(node: Node, offset: number, marker: string): void {
  if (node instanceof Text) node.insertData(offset, marker);
  else node.insertBefore(document.createTextNode(marker), node.childNodes[offset] ?? null);
}

function marked(surface: HTMLElement, range: Range): string {
  const { startContainer, startOffset, endContainer, endOffset, collapsed } = range;
  if (collapsed) {
    insertMarker(startContainer, startOffset, '|');
  } else {
    insertMarker(endContainer, endOffset, ']');
    insertMarker(startContainer, startOffset, '[');
  }
  return surface.innerHTML.replaceAll(CARET_ANCHOR, '~');
}

afterEach(() => {
  document.body.replaceChildren();
});

describe('toggleInlineFormat', () => {
  it.each<[string, InlineTag, string, string]>([
    [
      'wraps a selection in plain text',
      'strong',
      'plain [text] here',
      'plain <strong>[text]</strong> here',
    ],
    ['wraps with italic', 'em', 'a[b]c', 'a<em>[b]</em>c'],
    ['wraps with strikethrough', 's', 'a[b]c', 'a<s>[b]</s>c'],
    ['unwraps a whole bold run', 'strong', '<strong>[bold]</strong>', '[bold]'],
    [
      'splits a bold run around part of it',
      'strong',
      '<strong>bo[l]d</strong>',
      '<strong>bo</strong>[l]<strong>d</strong>',
    ],
    [
      'splits at a caret and leaves an unformatted anchor after which the caret sits',
      'strong',
      '<strong>bo|ld</strong>',
      '<strong>bo</strong>~|<strong>ld</strong>',
    ],
    [
      'removes one nesting level per pass',
      'strong',
      '<strong>a<em><strong>[b]</strong></em>c</strong>',
      '<strong>a</strong>[<em>b</em>]<strong>c</strong>',
    ],
    [
      'removes bold from a selection across two bold runs',
      'strong',
      '<strong>a[b</strong> <strong>c]d</strong>',
      '<strong>a</strong>[b c]<strong>d</strong>',
    ],
    [
      'applies over a selection spanning plain and bold text',
      'strong',
      'x[y<strong>z]w</strong>',
      'x<strong>[y<strong>z</strong>]</strong><strong>w</strong>',
    ],
    [
      'applies at a caret with an anchor inside the new element',
      'strong',
      'ab|',
      'ab<strong>~|</strong>',
    ],
    ['leaves other formats alone', 'em', '<strong>[a]</strong>', '<strong><em>[a]</em></strong>'],
  ])('%s', (_, tag, before, after) => {
    const { surface, range } = surfaceWith(before);
    expect(marked(surface, toggleInlineFormat(surface, range, tag))).toBe(after);
  });

  it('restores the original markup when applied twice to the same selection', () => {
    const { surface, range } = surfaceWith('one [two] three');
    const formatted = toggleInlineFormat(surface, range, 'strong');
    toggleInlineFormat(surface, formatted, 'strong');
    surface.normalize();
    expect(surface.innerHTML).toBe('one two three');
  });
});

describe('insertList', () => {
  it.each<[string, ListTag, string, string]>([
    [
      'makes one item per non-empty line',
      'ul',
      '[one<br><br>three]',
      '<ul>[<li>one</li><li>three</li>]</ul>',
    ],
    [
      'reads block boundaries as lines',
      'ol',
      '[<div>a</div><div>b</div>]',
      '<ol>[<li>a</li><li>b</li>]</ol>',
    ],
    ['splits at CRLF too', 'ul', '[a\r\nb]', '<ul>[<li>a</li><li>b</li>]</ul>'],
    [
      'drops the formatting of the selection',
      'ul',
      '[<strong>a</strong>b]',
      '<ul>[<li>ab</li>]</ul>',
    ],
    ['puts one empty item at a caret', 'ol', 'ab|', 'ab<ol><li>~|</li></ol>'],
    [
      'puts one empty item for a selection without text',
      'ul',
      'a[<br>]b',
      'a<ul>[<li>~</li>]</ul>b',
    ],
  ])('%s', (_, tag, before, after) => {
    const { surface, range } = surfaceWith(before);
    expect(marked(surface, insertList(surface, range, tag))).toBe(after);
  });
});

describe('insertPlainText', () => {
  it.each([
    ['replaces the selection with lines split at CRLF', 'a[b]c', 'x\r\ny', 'ax<br>y|c'],
    ['inserts at a caret', 'ab|', 'z', 'abz|'],
  ])('%s', (_, before, text, after) => {
    const { surface, range } = surfaceWith(before);
    expect(marked(surface, insertPlainText(surface, range, text))).toBe(after);
  });
});

describe('selectionRangeIn', () => {
  it('puts the caret at the end of the surface when the selection is elsewhere', () => {
    const outside = document.createElement('p');
    outside.textContent = 'elsewhere';
    document.body.append(outside);
    document.getSelection()?.selectAllChildren(outside);
    const { surface } = surfaceWith('<strong>a</strong>b');

    const range = selectionRangeIn(surface);

    expect(document.activeElement).toBe(surface);
    expect(marked(surface, range)).toBe('<strong>a</strong>b|');
  });
});
