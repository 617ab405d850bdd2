import fc from 'fast-check';
import { describe, expect, test } from 'vitest';
import { mayBeWebAddress, urlDetector } from './url';

const ids = (text: string): string[] | undefined =>
  urlDetector.detect(text)?.availableActions.map((action) => action.id);

describe('url detector', () => {
  test('a tracked address: clean URL, Remove Tracking fourth, Open/Copy/Clean URL first', () => {
    const detection = urlDetector.detect('https://WWW.Example.com/a/b?utm_source=news&id=7#top');
    expect(detection).toMatchObject({
      type: 'url',
      badge: 'URL',
      confidence: 0.99,
      preview: 'example.com',
      metadata: {
        url: 'https://www.example.com/a/b?utm_source=news&id=7#top',
        cleanUrl: 'https://www.example.com/a/b?id=7#top',
        domain: 'example.com',
        protocol: 'https',
      },
      searchText: 'url link example.com /a/b ',
    });
    expect(detection?.metadata).not.toHaveProperty('videoId');
    expect(ids('https://example.com/?utm_source=x&id=1')).toEqual([
      'url-open',
      'copy-original',
      'url-copy-clean',
      'url-remove-tracking',
      'url-open-private',
      'url-qr',
      'url-copy-domain',
    ]);
  });

  test.each([
    ['names compared lower-cased', 'http://a.io/?UTM_Source=x&Fbclid=y&q=1', 'http://a.io/?q=1'],
    ['every value of a tracking name', 'http://a.io/?gclid=1&q=1&gclid=2', 'http://a.io/?q=1'],
    ['no "?" when the query empties', 'http://a.io/p?fbclid=abc#f', 'http://a.io/p#f'],
    ['rest rewritten form-encoded', 'http://a.io/?q=a%20b&utm_term=z', 'http://a.io/?q=a+b'],
    ['untracked address kept as serialised', 'HTTP://a.io:80?q=a%20b', 'http://a.io/?q=a%20b'],
  ])('cleanUrl: %s', (_case, text, cleanUrl) => {
    expect(urlDetector.detect(text)?.metadata['cleanUrl']).toBe(cleanUrl);
  });

  test('an untracked address offers Clean URL but no Remove Tracking', () => {
    expect(ids('https://example.com/page')).toEqual([
      'url-open',
      'copy-original',
      'url-copy-clean',
      'url-open-private',
      'url-qr',
      'url-copy-domain',
    ]);
  });

  test.each([
    ['https://youtu.be/dQw4w9WgXcQ?t=42', 'dQw4w9WgXcQ'],
    ['https://www.youtube.com/watch?v=dQw4w9WgXcQ&list=x', 'dQw4w9WgXcQ'],
    ['https://m.youtube.com/watch?v=dQw4w9WgXcQ', 'dQw4w9WgXcQ'],
    ['https://youtube.com/embed/dQw4w9WgXcQ', 'dQw4w9WgXcQ'],
    ['https://youtube.com/shorts/dQw4w9WgXcQ/', 'dQw4w9WgXcQ'],
    ['https://youtube.com/live/dQw4w9WgXcQ?feature=share', 'dQw4w9WgXcQ'],
    ['https://youtube.com/watch?v=dQw4w9WgXc', undefined],
    ['https://youtube.com/watch?v=dQw4w9WgXcQQ', undefined],
    ['https://youtu.be/dQw4w9WgXc', undefined],
    ['https://youtube.com/embed/dQw4w9WgXcQQ', undefined],
    ['https://example.com/watch?v=dQw4w9WgXcQ', undefined],
  ])('video id of %s: %s', (text, videoId) => {
    const detection = urlDetector.detect(text);
    expect(detection?.metadata['videoId']).toBe(videoId);
    expect(detection?.availableActions.at(-1)?.id).toBe(
      videoId === undefined ? 'url-copy-domain' : 'url-copy-video-id',
    );
  });

  test('the search text ends with the video id', () => {
    expect(urlDetector.detect('https://youtu.be/dQw4w9WgXcQ')?.searchText).toBe(
      'url link youtu.be /dQw4w9WgXcQ dQw4w9WgXcQ',
    );
  });

  test.each([
    ['a sentence after a link', 'https://a.io/x see this', 'https://a.io/x%20see%20this'],
    [
      'following lines joined into the path',
      'https://a.io/\nnext line',
      'https://a.io/next%20line',
    ],
    ['an IPv6 host', 'http://[::1]:8080/', 'http://[::1]:8080/'],
  ])('%s', (_case, text, url) => {
    expect(urlDetector.detect(text)?.metadata['url']).toBe(url);
  });

  test.each([
    'ftp://a.io/file',
    'mailto:ada@example.com',
    'https://exa mple.com/',
    'example.com',
    'http://',
  ])('%s is not a web address', (text) => {
    expect(urlDetector.canDetect(text)).toBe(false);
    expect(urlDetector.detect(text)).toBeUndefined();
  });

  test.each([
    ['upper-case scheme', 'HTTPS://a.io/', 'https://a.io/'],
    ['leading control characters', '\u0001\u001fhttp://a.io/', 'http://a.io/'],
    ['tabs and line breaks inside the scheme', 'h\tt\nt\rp\ns\t://a.io/', 'https://a.io/'],
    ['no slashes', 'http:a.io', 'http://a.io/'],
  ])('the scheme check lets through %s', (_case, text, url) => {
    expect(mayBeWebAddress(text)).toBe(true);
    expect(urlDetector.detect(text)?.metadata['url']).toBe(url);
  });

  test('the scheme check refuses only what the parser refuses', () => {
    const separator = fc.constantFrom('', '', '', '\t', '\n', '\r', ' ', '\u0000');
    const letters = fc.constantFrom('http', 'https', 'htp', 'httpx', 'ftp', 'h\u017ftp', 'ws');
    // Each letter in either case, a separator after it.
    const scheme = letters.chain((word) =>
      fc
        .tuple(...[...word].map((letter) => fc.tuple(fc.constant(letter), fc.boolean(), separator)))
        .map((parts) =>
          parts
            .map(([letter, upper, after]) => (upper ? letter.toUpperCase() : letter) + after)
            .join(''),
        ),
    );
    const lead = fc.string({
      unit: fc.constantFrom('\u0000', '\u0001', ' ', '\t', '\u00a0', 'x'),
      maxLength: 3,
    });
    const rest = fc.constantFrom(':', '://a.io/x', ':a', '//a.io', ':[::1]', ' ://a.io', '');
    const text = fc.oneof(
      fc.tuple(lead, scheme, rest).map((parts) => parts.join('')),
      fc.string({ maxLength: 30 }),
    );
    const parses = (candidate: string): boolean => {
      try {
        return ['http:', 'https:'].includes(new URL(candidate).protocol);
      } catch {
        return false;
      }
    };
    fc.assert(
      fc.property(text, (candidate) => {
        if (!mayBeWebAddress(candidate)) expect(parses(candidate)).toBe(false);
      }),
      { numRuns: 3000 },
    );
  });
});
