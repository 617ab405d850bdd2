import fc from 'fast-check';
import { describe, expect, test } from 'vitest';
import { base64Detector, mayBeBase64 } from './base64';

const encode = (text: string): string => Buffer.from(text).toString('base64');

describe('base64 detector', () => {
  test('the 16-character form of Hello World! is detected', () => {
    const detection = base64Detector.detect('SGVsbG8gV29ybGQh');
    expect(detection).toMatchObject({
      type: 'base64',
      badge: 'BASE64',
      confidence: 0.9,
      preview: 'Base64 · 12 decoded characters',
      metadata: { decoded: 'Hello World!', decodedLength: 12 },
      searchText: 'base64 encoded decoded Hello World!',
    });
  });

  test.each([
    ['broken over lines', 'SGVsbG8g\n  V29ybGQh'],
    ['URL-safe and unpadded', Buffer.from('¿¿¿ what? ¿¿¿').toString('base64url')],
    ['a leading byte-order mark dropped', encode('\ufeffHello World!!!')],
  ])('accepts %s', (_case, text) => {
    expect(base64Detector.canDetect(text)).toBe(true);
  });

  test('drops a byte-order mark and counts UTF-16 units', () => {
    expect(base64Detector.detect(encode('\ufeff😀 Hello World'))?.metadata).toEqual({
      decoded: '😀 Hello World',
      decodedLength: 14,
    });
  });

  test.each([
    ['15 characters', 'SGVsbG8gV29ybGQ'],
    ['a length leaving 1 over 4', 'SGVsbG8gV29ybGQhS'],
    [
      'bytes that are not UTF-8',
      Buffer.from([
        0xff, 0xfe, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4a,
      ]).toString('base64'),
    ],
    ['a NUL', encode('Hello\0World, hi!')],
    ['three "="', 'SGVsbG8gV29ybGQhIQ==='],
    ['a plain word', 'Supercalifragilistic'],
  ])('refuses %s', (_case, text) => {
    expect(base64Detector.detect(text)).toBeUndefined();
  });

  test.each([
    // 19 printable characters and one control character: exactly 95%.
    ['x'.repeat(19) + '\u0001', true],
    ['x'.repeat(18) + '\u0001\u0002', false],
    // Counted in characters: 19 emoji (38 code units) and one control character.
    ['😀'.repeat(19) + '\u0001', true],
  ])('printable share of %j accepted: %s', (decoded, accepted) => {
    expect(base64Detector.canDetect(encode(decoded))).toBe(accepted);
  });

  test('the search text carries at most 500 decoded units', () => {
    const searchText = base64Detector.detect(encode('y'.repeat(900)))?.searchText ?? '';
    expect(searchText).toBe(`base64 encoded decoded ${'y'.repeat(500)}`);
  });

  test('the character check refuses only what the shape refuses', () => {
    const shape = /^[A-Za-z0-9+/_-]+={0,2}$/;
    const unit = fc.constantFrom(...'aZ09+/_-=.!~ \t\n\r\u00a0\u2028\u3000\ufeff\u0000\u00e9');
    fc.assert(
      fc.property(fc.string({ unit, maxLength: 24 }), (text) => {
        if (!mayBeBase64(text)) expect(shape.test(text.replace(/\s+/g, ''))).toBe(false);
      }),
      { numRuns: 3000 },
    );
  });
});
