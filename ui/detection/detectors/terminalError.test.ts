import fc from 'fast-check';
import { describe, expect, test } from 'vitest';
import { cutText } from '../text';
import { terminalErrorDetector } from './terminalError';

const summaryOf = (text: string) => terminalErrorDetector.detect(text)?.metadata.summary;

describe('terminal-error acceptance', () => {
  test.each([
    'npm ERR! code ELIFECYCLE',
    'ok\nNPM err! missing script',
    'BUILD FAILED in 3s',
    'x\ntask failed',
    'TypeError: x is not a function',
    'zsh: command not found: foo',
    'Bash: ./run.sh: Permission denied',
    'sh: 1: cat: No such file or directory',
    'error: could not compile',
    'The build said:\nerror[E0308]: mismatched types',
    'Traceback (most recent call last):\n  File "a.py", line 1',
    'Exception in thread "main" java.lang.Error',
    'Something broke\n    at foo (/app/index.js:10:5)',
    'at Object.<anonymous> (C:\\app\\x.js:1:2)',
  ])('%j is a terminal error', (text) => {
    expect(terminalErrorDetector.canDetect(text)).toBe(true);
    expect(terminalErrorDetector.detect(text)?.type).toBe('terminal-error');
  });

  test.each([
    'traceback (most recent call last):',
    'typeerror: lower case',
    'Exception in thread',
    'an error: inside a line',
    'zsh: fine\ncommand not found',
    'at foo (index.js:10)',
    'at foo\r(index.js:10:5)',
    'at (index.js:10:5)',
  ])('%j is not', (text) => {
    expect(terminalErrorDetector.canDetect(text)).toBe(false);
    expect(terminalErrorDetector.detect(text)).toBeUndefined();
  });

  test('texts over 2,000,000 code units are left alone', () => {
    const text = `error: x${' '.repeat(2_000_000)}`;
    expect(terminalErrorDetector.canDetect(text)).toBe(false);
    expect(terminalErrorDetector.canDetect(text.slice(0, 2_000_000))).toBe(true);
  });

  test('finds stack frames exactly where the literal pattern does', () => {
    const literal = /\bat .+\([^\n]+:\d+:\d+\)/;
    const unit = fc.constantFrom('a', 't', ' ', '(', ')', ':', '1', '\n', '\r', '\u2028', 'x');
    fc.assert(
      fc.property(fc.string({ unit, maxLength: 24 }), (text) => {
        expect(terminalErrorDetector.canDetect(text)).toBe(literal.test(text));
      }),
      { numRuns: 5000 },
    );
  });
});

describe('terminal-error summary', () => {
  test.each([
    [
      'Build log: see https://ci.example.com/run/42?x=1 for details\nTypeError: boom',
      'Build log: see [url] for details',
    ],
    ['\n  \n  mail admin@example.org now  \nerror: x', 'mail [email] now'],
    [
      'error: bad token eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxIn0.sig in header',
      'error: bad token [redacted] in header',
    ],
    ['error: key=sk_live_1234567890abcdef', 'error: key=[redacted]'],
    ['error: ghp_abcdefghijkl and xghp_abcdefghijkl', 'error: [redacted] and x[redacted]'],
    ['error: short eyJabc', 'error: short eyJabc'],
    ['error: Eyjabcdefghijklmnop', 'error: Eyjabcdefghijklmnop'],
  ])('%j → %j', (text, summary) => {
    expect(summaryOf(text)).toBe(summary);
  });

  test('is cut to 180 code units', () => {
    expect(summaryOf(`error: ${'x'.repeat(300)}`)).toBe(`error: ${'x'.repeat(173)}`);
  });

  test('hides e-mail addresses exactly where the literal pattern does', () => {
    const literal = /[A-Z0-9._%+-]+@[A-Z0-9.-]+\.[A-Z]{2,}/gi;
    const unit = fc.constantFrom('a', 'B', '@', '.', '-', '1', ' ', '%');
    fc.assert(
      fc.property(fc.string({ unit, maxLength: 30 }), (tail) => {
        const line = `error: ${tail}`.trim();
        expect(summaryOf(line)).toBe(cutText(line.replace(literal, '[email]'), 180));
      }),
      { numRuns: 5000 },
    );
  });
});

test('detection record', () => {
  expect(terminalErrorDetector.detect('npm ERR! missing script: start')).toEqual({
    type: 'terminal-error',
    confidence: 0.91,
    badge: 'ERROR',
    preview: 'npm ERR! missing script: start',
    metadata: { summary: 'npm ERR! missing script: start' },
    availableActions: [
      { id: 'terminal-search', title: 'Search', icon: 'search', riskLevel: 'external' },
      { id: 'terminal-save-error', title: 'Save Error', icon: 'save', riskLevel: 'safe' },
      { id: 'copy-original', title: 'Copy', icon: 'copy', riskLevel: 'safe' },
    ],
    searchText: 'terminal error stack trace failure exception npm ERR! missing script: start',
  });
});
