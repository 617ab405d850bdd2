import { describe, expect, test } from 'vitest';
import { commandAsRun, commandCaption, commandPieces } from './commandPieces';

/** The pieces written back as one text, markers in place of what they stand for. */
function shown(command: string): string {
  return commandPieces(command)
    .map((piece) => ('marker' in piece ? piece.marker : piece.text))
    .join('');
}

describe('commandPieces', () => {
  test.each([
    ['plain text, spaces and line feeds stay', 'ls -la\ncd /tmp && pwd', 'ls -la\ncd /tmp && pwd'],
    ['escape and other controls get their pictures', 'echo \x1b[2J\x07\x00', 'echo ␛[2J␇␀'],
    ['a tab and delete', 'a\tb\x7f', 'a␉b␡'],
    ['a right-to-left override', 'rm -rf ~/\u202Etxt.ppa', 'rm -rf ~/<U+202E>txt.ppa'],
    [
      'every embedding, override, isolate and mark',
      '\u202A\u202B\u202C\u202D\u2066\u2067\u2068\u2069\u200E\u200F\u061C',
      '<U+202A><U+202B><U+202C><U+202D><U+2066><U+2067><U+2068><U+2069><U+200E><U+200F><U+061C>',
    ],
    [
      'zero-width characters and a byte order mark',
      'r\u200Bm\u200D \uFEFFx',
      'r<U+200B>m<U+200D> <U+FEFF>x',
    ],
    ['spaces that are not the plain one', 'rm\u00A0-rf\u3000x', 'rm<U+00A0>-rf<U+3000>x'],
    ['line and paragraph separators', 'a\u2028b\u2029c', 'a<U+2028>b<U+2029>c'],
    ['a C1 control and a soft hyphen', 'a\u0085b\u00ADc', 'a<U+0085>b<U+00AD>c'],
    ['a Hangul filler and a tag character', 'a\u3164b\u{E0041}c', 'a<U+3164>b<U+E0041>c'],
    ['a lone surrogate', 'a\uD800b', 'a<U+D800>b'],
    ['letters of other scripts stay', 'echo héllo שלום 你好 🙂', 'echo héllo שלום 你好 🙂'],
  ])('%s', (_, command, expected) => {
    expect(shown(command)).toBe(expected);
  });

  test('each marker names its code point', () => {
    expect(commandPieces('a\u202Eb')).toEqual([
      { text: 'a' },
      { marker: '<U+202E>', codePoint: 'U+202E' },
      { text: 'b' },
    ]);
    expect(commandPieces('\x1b')).toEqual([{ marker: '␛', codePoint: 'U+001B' }]);
  });
});

test.each([
  ['echo hi', '1 line'],
  ['cd /tmp\r\nls\r\npwd', '3 lines'],
  ['a\n\x1b', '2 lines · 1 hidden character shown as markers'],
  ['a\u202E\u2066b', '1 line · 2 hidden characters shown as markers'],
])('the caption of %j is %j, carriage returns removed as the core does', (command, caption) => {
  const asRun = commandAsRun(command);
  expect(asRun).not.toContain('\r');
  expect(commandCaption(asRun, commandPieces(asRun))).toBe(caption);
});
