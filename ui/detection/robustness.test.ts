import fc from 'fast-check';
import { describe, expect, test } from 'vitest';
import {
  classifyContent,
  classifySensitive,
  detectionRegistry,
  guessLanguage,
  maskSecret,
  passesLuhn,
  searchKey,
} from './index';

/** Runs every public function on the text, every offered action included. */
function exerciseEverything(text: string): void {
  const detections = detectionRegistry.detectAll(text);
  const winner = detectionRegistry.detect(text);
  for (const detection of detections.length > 0 ? detections : [winner]) {
    for (const { id } of detection.availableActions) {
      detectionRegistry.execute(id, text, detection);
    }
  }
  searchKey(text);
  classifyContent(text);
  classifyContent(text, true);
  guessLanguage(text);
  classifySensitive(text);
  passesLuhn(text);
  maskSecret(text);
}

const anyCodeUnit = fc.nat({ max: 0xffff }).map((unit) => String.fromCharCode(unit));
// Characters the patterns care about, lone surrogate halves and NUL among them.
const markUnit = fc.constantFrom(
  ...'{}[]()<>/\\:;=&|$@.#-_"\'`*+%!?~ \t\n\r\u2028\u00a0\ufeffaetxyz019ABEFJKRSZ',
  '\ud83d',
  '\ude00',
  '\u0000',
  'eyJ',
  'at ',
  'error:',
  'https://',
  'rm ',
  'git ',
  'sk_',
  'password=',
  '-----BEGIN ',
);

describe('public functions never throw', () => {
  test('on random texts', () => {
    fc.assert(
      fc.property(
        fc.oneof(
          fc.string({ unit: anyCodeUnit, maxLength: 200 }),
          fc.string({ unit: markUnit, maxLength: 60 }),
        ),
        (text) => {
          expect(() => exerciseEverything(text)).not.toThrow();
        },
      ),
      { numRuns: 1500 },
    );
  });

  const size = 2_000_000;
  test.each([
    ['white space only', ' \n\t\u3000'.repeat(size / 4)],
    ['NUL characters', '\u0000'.repeat(size)],
    ['lone surrogates', '\ud800x\udfff'.repeat(size / 3)],
    ['nested brackets', `${'['.repeat(size / 2)}${']'.repeat(size / 2)}`],
    ['unclosed braces', `{"a":${'{"a":'.repeat(size / 5)}`],
    ['unclosed tags', '<a'.repeat(size / 2)],
    ['dotted e-mail tail', `error: a@${'a.'.repeat(size / 2)}`],
    ['address characters without "@"', `error: ${'a'.repeat(size)}`],
    ['stack-frame openings', `at (${'at ('.repeat(size / 4)}`],
    ['blank lines', `x${'\n'.repeat(size)}y`],
    ['bearer then blanks', `bearer${' '.repeat(size)}x`],
    ['key-like runs', 'sk-'.repeat(size / 3)],
    ['one long line of words', 'word at '.repeat(size / 8)],
    ['text of 2,000,001 units', `const x = 1;${'y'.repeat(size - 11)}`],
  ])(
    'on %s',
    (_, text) => {
      expect(() => exerciseEverything(text)).not.toThrow();
    },
    // Only a guard against hangs: every action on a 2,000,000-unit text takes seconds.
    30_000,
  );
});
