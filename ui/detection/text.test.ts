import { describe, expect, test } from 'vitest';
import {
  cutText,
  firstLine,
  removeWhiteSpace,
  roundHalfUp,
  someLineStartsWith,
  splitLines,
  trimText,
} from './text';

describe('text conventions', () => {
  test('trims exactly the white-space set, including U+FEFF and U+3000', () => {
    const edges = '\t\n\v\f\r \u00a0\u1680\u2000\u200a\u2028\u2029\u202f\u205f\u3000\ufeff';
    expect(trimText(`${edges}a b${edges}`)).toBe('a b');
    expect(trimText('\u200bx\u200b')).toBe('\u200bx\u200b');
    expect(removeWhiteSpace(`a${edges}b`)).toBe('ab');
  });

  test.each([
    ['abcdef', 3, 'abc'],
    ['ab', 5, 'ab'],
    ['a\u{1F600}b', 2, 'a'],
    ['a\u{1F600}b', 3, 'a\u{1F600}'],
    ['\ud800x', 1, '\ud800'],
  ])('cutText(%j, %i) = %j', (text, limit, expected) => {
    expect(cutText(text, limit)).toBe(expected);
  });

  test.each([
    ['one\r\ntwo', 'one'],
    ['one\rtwo', 'one\rtwo'],
    ['\nrest', ''],
    ['single', 'single'],
  ])('firstLine(%j) = %j', (text, expected) => {
    expect(firstLine(text)).toBe(expected);
  });

  test('splitLines keeps a lone carriage return inside a line', () => {
    expect(splitLines('a\r\nb\rc\n')).toEqual(['a', 'b\rc', '']);
  });

  test.each([
    [127.5, 128],
    [-2.5, -2],
    [0.49, 0],
  ])('roundHalfUp(%d) = %d', (value, expected) => {
    expect(roundHalfUp(value)).toBe(expected);
  });
});

test.each([
  ['git', true],
  ['say\ngit', true],
  ['say\r\ngit', true],
  ['say\rgit', false],
  ['say git', false],
  ['say\n', false],
])('someLineStartsWith(%j, /git/y) = %s', (text, expected) => {
  expect(someLineStartsWith(text, /git/y)).toBe(expected);
});
