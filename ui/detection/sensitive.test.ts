import fc from 'fast-check';
import { describe, expect, test } from 'vitest';
import { classifySensitive, maskSecret, passesLuhn } from './sensitive';

const jwt = 'eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxMjM0In0.c2lnbmF0dXJlLXZhbHVl';

describe('classifySensitive', () => {
  test.each([
    ['-----BEGIN PRIVATE KEY-----\nMIIE...', 'private-key', 300],
    ['key:\n-----BEGIN OPENSSH PRIVATE KEY-----', 'private-key', 300],
    ['-----BEGIN EC PRIVATE KEY-----', 'private-key', 300],
    [jwt, 'jwt', 300],
    ['DATABASE_URL=postgres://u:p@db/app password: hunter2', 'connection-string', 300],
    ['MONGODB+SRV://cluster0.example.net', 'connection-string', 300],
    [`token ghp_${'a'.repeat(36)}`, 'api-key', 300],
    [`github_pat_${'A1_'.repeat(10)}`, 'api-key', 300],
    ['sk_live_abcdefghijklmnop', 'api-key', 300],
    ['RK-abcdefghijklmnop', 'api-key', 300],
    ['AIza_SyA1234567890abcdef', 'api-key', 300],
    ['AKIAIOSFODNN7EXAMPLE', 'api-key', 300],
    ['Authorization: Bearer abcdefghij0123456789', 'access-token', 300],
    ['access_token = "abc.def~ghi+jkl/mno-pqr"', 'access-token', 300],
    ['AccessToken:abcdefghij0123456789', 'access-token', 300],
    ['123456', 'otp', 120],
    ['4111 1111 1111 1111', 'credit-card', 60],
    ['4111-1111-1111-1111', 'credit-card', 60],
    ['password: hunter2', 'password', 30],
    ['PWD=x', 'password', 30],
  ])('%j is %s for %i seconds', (text, kind, expiresInSeconds) => {
    expect(classifySensitive(text)).toEqual({ isSensitive: true, kind, expiresInSeconds });
  });

  test.each([
    ['-----BEGIN PRIVATE KEY-----', 'private-key', 900],
    [jwt, 'jwt', 900],
    ['123456', 'otp', 120],
    ['password: hunter2', 'password', 30],
  ])('given a default of 900 seconds, %j lives %3$i seconds', (text, kind, expiresInSeconds) => {
    expect(classifySensitive(text, 900)).toEqual({ isSensitive: true, kind, expiresInSeconds });
  });

  test.each([
    [''],
    ['   '],
    ['password'],
    ['password:'],
    ['4111 1111 1111 1112'],
    ['1234567'],
    [`xghp_${'a'.repeat(36)}`],
    ['ghp_short'],
    ['sk_abcdefghijklmno'],
    ['bearer short'],
    [`${jwt}.extra`],
    ['-----BEGIN PUBLIC KEY-----'],
  ])('%j is not sensitive', (text) => {
    expect(classifySensitive(text)).toEqual({ isSensitive: false });
  });

  test('agrees with the literal access-token pattern', () => {
    const literal = /(?:access[_-]?token|bearer)\s*[:=]?\s*["']?[A-Za-z0-9._~+/-]{20,}/i;
    const text = fc
      .tuple(
        fc.constantFrom('bearer', 'access-token'),
        fc.string({ unit: fc.constantFrom(' ', ':', '=', '"', '\n') }),
        fc.string({ unit: fc.constantFrom('a', ' ', '.'), minLength: 18, maxLength: 24 }),
      )
      .map((parts) => `x ${parts.join('')}`);
    fc.assert(
      fc.property(text, (sample) => {
        const kind = classifySensitive(sample);
        expect(kind.isSensitive && kind.kind === 'access-token').toBe(literal.test(sample));
      }),
    );
  });
});

describe('passesLuhn', () => {
  test.each([
    ['4111111111111111', true],
    ['5500 0000 0000 0004', true],
    ['3782-822463-10005', true],
    ['4222222222222', true],
    ['4111111111111112', false],
    ['411111111111', false],
    ['41111111111111111111', false],
    ['4111 1111 1111 111a', false],
    ['0000000000000', true],
  ])('%j → %s', (text, expected) => {
    expect(passesLuhn(text)).toBe(expected);
  });
});

describe('maskSecret', () => {
  test.each([
    ['', ''],
    ['ab', '••••b'],
    ['abcdef', '•••••f'],
    ['abcdefghij', '••••••••ij'],
    ['abcdefghijklmnopqrst', '••••••••••••••••qrst'],
    ['x'.repeat(40) + 'WXYZ', '•'.repeat(40) + 'WXYZ'],
    ['abcdefghi\u{1F511}', '•••••••••\u{1F511}'],
  ])('%j → %j', (text, masked) => {
    expect(maskSecret(text)).toBe(masked);
  });

  test('never shows half of a character', () => {
    expect(maskSecret('secret\u{1F511}')).toBe('••••••••');
    expect(maskSecret('abcdefghijk\u{1F511}yz')).toBe('•••••••••••••yz');
  });
});
