import fc from 'fast-check';
import { describe, expect, test } from 'vitest';
import { classifyContent, guessLanguage } from './classify';

describe('classifyContent', () => {
  test.each([
    ['', 'text', undefined],
    [' \n\t\u3000 ', 'text', undefined],
    ['  123456\n', 'otp', undefined],
    ['1234567', 'phone', undefined],
    ['https://example.com/a?b=c', 'link', undefined],
    ['HTTP://EXAMPLE.COM', 'link', undefined],
    ['https://example.com and more', 'text', undefined],
    ['ftp://example.com', 'text', undefined],
    ['user@example.com', 'email', undefined],
    ['ü#@exa_mple.c-o', 'email', undefined],
    ['a@b.', 'text', undefined],
    ['a@.b', 'text', undefined],
    ['a@b@c.d', 'text', undefined],
    ['/usr/local/bin', 'file', undefined],
    ['// a comment\nconst x = 1;', 'file', undefined],
    ['~/notes.txt\nmore', 'file', undefined],
    ['C:\\Users\\me', 'file', undefined],
    ['\\\\server\\share', 'file', undefined],
    ['/', 'text', undefined],
    ['~/', 'text', undefined],
    ['{"a": [1, 2]}', 'json', 'JSON'],
    ['[]', 'json', 'JSON'],
    ['"quoted"', 'text', undefined],
    ['{ name: 1 }', 'code', 'JSON'],
    ['git status', 'command', 'Shell'],
    ['$ npm install', 'command', 'Shell'],
    ['Please run this:\ngit pull', 'command', 'Shell'],
    ['Git status', 'text', undefined],
    ['github is great', 'text', undefined],
    ['sudo rm -rf /tmp/x', 'text', undefined],
    ['2024-01-31', 'phone', undefined],
    ['3.14159', 'phone', undefined],
    ['+1 (555) 010-9999', 'phone', undefined],
    ['-------', 'text', undefined],
    ['const x = 1;', 'code', 'JavaScript'],
    ['import os\nprint(os.name)', 'code', 'JavaScript'],
    ['def main():\n    print("hi")', 'code', 'Python'],
    ['SELECT * FROM users', 'code', 'SQL'],
    ['<div class="a">hi</div>', 'code', 'HTML'],
    ['fn main() {}', 'code', 'Rust'],
    ['x => x + 1', 'code', 'JavaScript'],
    ['class Foo:\n    pass', 'code', undefined],
    ['echo hi', 'text', undefined],
    ['a < b and c > d', 'text', undefined],
  ])('%j is %s (%s)', (text, contentType, detectedLanguage) => {
    expect(classifyContent(text)).toEqual(
      detectedLanguage === undefined ? { contentType } : { contentType, detectedLanguage },
    );
  });

  test('the image flag wins over any text', () => {
    expect(classifyContent('123456', true)).toEqual({ contentType: 'image' });
  });

  test('agrees with the literal e-mail and tag patterns on short texts', () => {
    const literalEmail = /^[^\s@]+@[^\s@]+\.[^\s@]+$/;
    fc.assert(
      fc.property(fc.string({ unit: fc.constantFrom('a', '@', '.', ' ') }), (text) => {
        const isEmail = classifyContent(text).contentType === 'email';
        const trimmed = text.trim();
        const earlier = /^\d{6}$|^https?:/i.test(trimmed);
        expect(isEmail).toBe(!earlier && literalEmail.test(trimmed));
      }),
    );
  });
});

describe('guessLanguage', () => {
  test.each([
    ['  [1, 2]', 'JSON'],
    ['let mut x = 5;', 'JavaScript'],
    ['elif x:', 'Python'],
    ['insert into t values (1)', 'SQL'],
    ['</p>', 'HTML'],
    ['pub struct A;', 'Rust'],
    ['#!/bin/bash\nls', 'Shell'],
    ['if x; then y; fi', 'Shell'],
    ['plain words', undefined],
  ])('%j is %s', (text, language) => {
    expect(guessLanguage(text)).toBe(language);
  });
});
