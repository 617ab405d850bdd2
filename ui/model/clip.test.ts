import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import type { Clip } from './clip';
import {
  buildClip,
  buildImageClip,
  bumpClip,
  deriveTitle,
  fitsContentLimit,
  isExpired,
  isImageExpired,
  isNote,
  normalizeContent,
  restoreClip,
  trashClip,
} from './clip';

const NOW = Date.parse('2024-05-01T09:30:00.000Z');
const on = { sensitiveDetection: true };
const off = { sensitiveDetection: false };

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['Date'] });
  vi.setSystemTime(NOW);
});
afterEach(() => vi.useRealTimers());

describe('deriveTitle', () => {
  test.each([
    ['a first line of blanks', '   \nHello', 'Untitled clip'],
    ['leading empty lines', '\n\nHello', 'Hello'],
    ['CRLF line ends', 'First line\r\nsecond', 'First line'],
    ['a lone carriage return', 'one\rtwo\nthree', 'one\rtwo'],
    ['blanks around the line', '\t  Hello  \nx', 'Hello'],
    ['empty text', '', 'Untitled clip'],
    ['72 units', 'x'.repeat(72), 'x'.repeat(72)],
    ['73 units', 'x'.repeat(73), `${'x'.repeat(71)}…`],
    ['a pair across the cut', `${'x'.repeat(70)}😀tail`, `${'x'.repeat(70)}…`],
  ])('%s', (_, text, title) => {
    expect(deriveTitle(text)).toBe(title);
  });
});

// Storage counts UTF-8 bytes: one to four per character, a lone surrogate as three.
test.each([
  ['5,000,000 ASCII characters', 'a'.repeat(5_000_000), true],
  ['one more', 'a'.repeat(5_000_001), false],
  ['2,500,000 two-byte characters', 'é'.repeat(2_500_000), true],
  ['one more', 'é'.repeat(2_500_001), false],
  ['1,666,666 three-byte characters and two ASCII', '✓'.repeat(1_666_666) + 'ab', true],
  ['and one more ASCII', '✓'.repeat(1_666_666) + 'abc', false],
  ['1,250,000 four-byte characters', '😀'.repeat(1_250_000), true],
  ['and a lone surrogate', '😀'.repeat(1_250_000 - 1) + '\ud800\ud800', false],
])('fitsContentLimit: %s → %s', (_, text, fits) => {
  expect(fitsContentLimit(text)).toBe(fits);
});

test('normalizeContent joins white-space runs into single blanks', () => {
  expect(normalizeContent('  one \t\n\u00a0 two  ')).toBe('one two');
});

describe('buildClip', () => {
  test('fills every field of a text clip and leaves the absent ones out', () => {
    const clip = buildClip('{"a": 1}', on);
    expect(clip).toEqual({
      id: expect.stringMatching(
        /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/,
      ),
      title: '{"a": 1}',
      rawContent: '{"a": 1}',
      normalizedContent: '{"a": 1}',
      contentType: 'json',
      createdAt: '2024-05-01T09:30:00.000Z',
      updatedAt: '2024-05-01T09:30:00.000Z',
      lastCopiedAt: '2024-05-01T09:30:00.000Z',
      copyCount: 1,
      isFavorite: false,
      isSensitive: false,
      tags: [],
      detectedLanguage: 'JSON',
    });
    expect(buildClip('x', on, 'Scrivlet Action').sourceApplication).toBe('Scrivlet Action');
  });

  test('a six-digit code is a sensitive one-time code only with detection on', () => {
    expect(buildClip('123456', on)).toMatchObject({
      contentType: 'otp',
      isSensitive: true,
      expiresAt: '2024-05-01T09:32:00.000Z',
    });
    const unchecked = buildClip('123456', off);
    expect(unchecked).toMatchObject({ contentType: 'otp', isSensitive: false });
    expect(unchecked).not.toHaveProperty('expiresAt');
  });

  test.each([
    ['a private key', '-----BEGIN RSA PRIVATE KEY-----\nMIIB\n-----END RSA PRIVATE KEY-----', 300],
    ['an API key', 'ghp_abcdefghijklmnopqrstuvwxyz0123', 300],
    ['a connection string', 'postgres://user:pw@db.example.com/app', 300],
    ['a card number', '4111 1111 1111 1111', 60],
    ['a password assignment', 'const password = "hunter22"', 30],
  ])('%s is stored as a password with its lifetime', (_, text, seconds) => {
    const clip = buildClip(text, on);
    expect(clip.contentType).toBe('password');
    expect(clip.isSensitive).toBe(true);
    expect(Date.parse(clip.expiresAt ?? '')).toBe(NOW + seconds * 1000);
    expect(clip.title).toBe(deriveTitle(text));
  });

  // Only kinds without a lifetime of their own take the user's; one unfit to use is ignored.
  test.each([
    ['a private key, 900 s chosen', '-----BEGIN PRIVATE KEY-----', 900, 900],
    ['a card number, 900 s chosen', '4111 1111 1111 1111', 900, 60],
    ['an API key, 0 s chosen', 'ghp_abcdefghijklmnopqrstuvwxyz0123', 0, 300],
    ['an API key, 2.5 s chosen', 'ghp_abcdefghijklmnopqrstuvwxyz0123', 2.5, 300],
  ])('%s lives %4$i seconds', (_, text, chosen, seconds) => {
    const clip = buildClip(text, { ...on, defaultSensitiveExpirySeconds: chosen });
    expect(Date.parse(clip.expiresAt ?? '')).toBe(NOW + seconds * 1000);
  });
});

test('buildImageClip names the size and keeps the fingerprint for de-duplication', () => {
  const info = { fingerprint: 'f00d', width: 1280, height: 720 };
  const clip = buildImageClip('id-1', info, '/data/images/id-1.png', undefined, 'T');
  expect(clip).toMatchObject({
    id: 'id-1',
    title: 'Image · 1280×720',
    rawContent: 'Copied image',
    normalizedContent: 'f00d',
    contentType: 'image',
    imagePath: '/data/images/id-1.png',
    lastCopiedAt: 'T',
  });
  expect(clip).not.toHaveProperty('sourceApplication');
});

describe('record changes', () => {
  const clip = buildClip('hello', on);

  test('a bump counts the copy and keeps the creation time', () => {
    expect(bumpClip(clip, 'later')).toEqual({
      ...clip,
      copyCount: 2,
      lastCopiedAt: 'later',
      updatedAt: 'later',
    });
  });

  test('restoring removes deletedAt altogether', () => {
    const restored = restoreClip(trashClip(clip, 'gone'), 'back');
    expect(restored).not.toHaveProperty('deletedAt');
    expect(restored.updatedAt).toBe('back');
  });
});

describe('expiry', () => {
  const past = { ...buildClip('x', on), expiresAt: '2024-05-01T09:29:59.999Z' };

  test.each<[string, Clip, boolean]>([
    ['a past expiresAt', past, true],
    ['expiresAt exactly now', { ...past, expiresAt: '2024-05-01T09:30:00.000Z' }, true],
    ['a favourite', { ...past, isFavorite: true }, false],
    ['an unreadable expiresAt', { ...past, expiresAt: 'soon' }, false],
    ['a future expiresAt', { ...past, expiresAt: '2024-05-01T09:30:00.001Z' }, false],
  ])('%s', (_, clip, expired) => {
    expect(isExpired(clip)).toBe(expired);
  });

  test('an image is outdated seven days after its last copy, to the millisecond', () => {
    const image = buildImageClip(
      'i',
      { fingerprint: 'f', width: 1, height: 1 },
      '/p',
      undefined,
      '2024-04-24T09:30:00.000Z',
    );
    expect(isImageExpired(image, NOW)).toBe(true);
    expect(isImageExpired(image, NOW - 1)).toBe(false);
    expect(isImageExpired({ ...image, isFavorite: true, isSnippet: true }, NOW)).toBe(true);
    expect(
      isImageExpired(
        { ...buildClip('old text', on), lastCopiedAt: '2000-01-01T00:00:00.000Z' },
        NOW,
      ),
    ).toBe(false);
  });
});

test.each([
  ['Note', true],
  ['Mobile note', true],
  ['Daily note', true],
  ['daily note', false],
  ['Scrivlet Action', false],
])('a clip from %s is a note: %s', (source, note) => {
  expect(isNote(buildClip('x', on, source))).toBe(note);
});
