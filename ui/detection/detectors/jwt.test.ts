import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { jwtDetector } from './jwt';

const NOW = Date.UTC(2024, 2, 5, 14, 30);

function segment(value: unknown): string {
  return Buffer.from(JSON.stringify(value)).toString('base64url');
}

function token(payload: unknown, header: unknown = { alg: 'HS256', typ: 'JWT' }): string {
  return `${segment(header)}.${segment(payload)}.c2lnbmF0dXJl`;
}

describe('jwt detector', () => {
  beforeEach(() => {
    vi.useFakeTimers();
    vi.setSystemTime(NOW);
  });
  afterEach(() => {
    vi.useRealTimers();
  });

  test.each([
    [30_000, 'JWT · expires in 1m', 'Active'],
    [119 * 60_000, 'JWT · expires in 119m', 'Active'],
    [150 * 60_000, 'JWT · expires in 3h', 'Active'],
    [0, 'JWT · expired', 'Expired'],
    [-1000, 'JWT · expired', 'Expired'],
  ])('exp %i ms from now → %s', (ahead, preview, status) => {
    const detection = jwtDetector.detect(token({ exp: (NOW + ahead) / 1000 }));
    expect(detection?.preview).toBe(preview);
    expect(detection?.metadata['status']).toBe(status);
    expect(detection?.searchText).toBe(
      `jwt token HS256 ${status === 'Expired' ? 'expired' : 'active'} signature not verified`,
    );
  });

  test('metadata holds the decoded parts and ISO claim times', () => {
    const header = { alg: 'RS256', kid: 'k1' };
    const payload = { sub: 'ada', iat: 1_709_649_000.9876, exp: 1_709_652_600 };
    const detection = jwtDetector.detect(token(payload, header));
    expect(detection).toMatchObject({ type: 'jwt', badge: 'JWT', confidence: 0.99 });
    expect(detection?.metadata).toEqual({
      header,
      payload,
      algorithm: 'RS256',
      issuedAt: '2024-03-05T14:30:00.987Z',
      expiresAt: '2024-03-05T15:30:00.000Z',
      status: 'Active',
      signatureStatus: 'Signature not verified',
    });
    expect(detection?.availableActions.map((action) => action.id)).toEqual([
      'jwt-decode',
      'jwt-copy-header',
      'jwt-copy-payload',
    ]);
  });

  test('a claim of another type counts as absent', () => {
    const detection = jwtDetector.detect(token({ exp: '1709652600', iat: null }));
    expect(detection?.preview).toBe('JWT · no expiration');
    expect(detection?.metadata['status']).toBe('No expiration');
    expect(detection?.metadata).not.toHaveProperty('expiresAt');
    expect(detection?.metadata).not.toHaveProperty('issuedAt');
    expect(detection?.searchText).toContain(' active ');
  });

  test('alg none with a signature is a token', () => {
    expect(jwtDetector.detect(token({}, { alg: 'none' }))?.metadata['algorithm']).toBe('none');
  });

  test.each([
    ['an empty signature', `${segment({ alg: 'none' })}.${segment({})}.`],
    ['two segments', `${segment({ alg: 'HS256' })}.${segment({})}`],
    ['padding', `${segment({ alg: 'HS256' })}.${segment({})}=.c2ln`],
    ['an array payload', token([1])],
    ['a null header', token({}, null)],
    ['a numeric alg', token({}, { alg: 5 })],
    ['an expiry beyond the date range', token({ exp: 9e12 })],
    ['a payload that is not JSON', `${segment({ alg: 'HS256' })}.bm90IGpzb24.c2ln`],
    ['a payload that is not UTF-8', `${segment({ alg: 'HS256' })}.__79.c2ln`],
  ])('refuses %s', (_case, text) => {
    expect(jwtDetector.canDetect(text)).toBe(false);
    expect(jwtDetector.detect(text)).toBeUndefined();
  });
});
