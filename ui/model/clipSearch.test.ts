import fc from 'fast-check';
import { describe, expect, test, vi } from 'vitest';
import type { Clip } from './clip';
import { matchesFilter, searchClips } from './clipSearch';
import { NOW, storedClip } from './testHistory';

describe('matchesFilter', () => {
  const plain = storedClip({ rawContent: 'x' });
  const cases: [string, Partial<Clip>, string[]][] = [
    ['plain text', {}, ['all', 'text']],
    ['json', { contentType: 'json' }, ['all', 'text', 'code']],
    ['a link', { contentType: 'link' }, ['all', 'links']],
    ['an image', { contentType: 'image' }, ['all', 'images']],
    ['a favourite snippet', { isFavorite: true, isSnippet: true }, ['favorites', 'snippets']],
    [
      'a sensitive clip',
      { isSensitive: true, contentType: 'password' },
      ['all', 'text', 'sensitive'],
    ],
    ['a trashed favourite', { isFavorite: true, deletedAt: NOW.toString() }, ['trash']],
  ];
  const filters = [
    'all',
    'favorites',
    'text',
    'code',
    'links',
    'images',
    'sensitive',
    'trash',
    'snippets',
  ];

  test.each(cases)('%s', (_, fields, passes) => {
    const clip = { ...plain, ...fields };
    expect(filters.filter((filter) => matchesFilter(clip, filter))).toEqual(passes);
  });
});

describe('searchClips', () => {
  const json = storedClip({ rawContent: '{"id": 1}', contentType: 'json' });
  const tagged = storedClip({
    rawContent: 'meeting notes',
    title: 'Quarterly Plan',
    tags: ['Work'],
    sourceApplication: 'Daily note',
  });
  const trashed = storedClip({ rawContent: 'meeting in the trash', deletedAt: 'x' });
  const clips = [json, tagged, trashed];

  test.each([
    ['json', [json]],
    ['WORK', [tagged]],
    ['daily NOTE', [tagged]],
    ['quarterly', [tagged]],
    ['  ', [json, tagged]],
    ['meeting', [tagged]],
  ])('plain search for %j', (query, found) => {
    expect(searchClips(clips, 'all', query, false)).toEqual({ clips: found });
  });

  // A token that expires at 15:00 UTC on 5 March 2024, and a date that is 6 March in Tokyo.
  const expiry = Buffer.from(JSON.stringify({ exp: Date.UTC(2024, 2, 5, 15) / 1000 }));
  const tokenText = `eyJhbGciOiJIUzI1NiJ9.${expiry.toString('base64url')}.c2ln`;
  const dateText = '2024-03-05T23:30:00Z';

  /** Runs `body` on a fake clock that `moveTo` sets, with the zone; restores both after. */
  function onFakeClock(body: (moveTo: (instant: number, timeZone: string) => void) => void) {
    const zone = process.env['TZ'] ?? '';
    vi.useFakeTimers();
    try {
      body((instant, timeZone) => {
        vi.setSystemTime(instant);
        process.env['TZ'] = timeZone;
      });
    } finally {
      vi.useRealTimers();
      process.env['TZ'] = zone;
    }
  }

  // The same records searched again, as every keystroke does, after the clock or the zone moved.
  test('a clip whose search key follows the clock or the time zone is found by its key as it is now', () => {
    const token = storedClip({ rawContent: tokenText });
    const date = storedClip({ rawContent: dateText });
    const history = [token, date];
    const found = (query: string) => searchClips(history, 'all', query, false).clips;
    onFakeClock((moveTo) => {
      moveTo(Date.UTC(2024, 2, 5, 14, 30), 'UTC');
      expect(found('active')).toEqual([token]);
      expect(found('mar 5, 2024')).toEqual([date]);
      expect(found('expired')).toEqual([]);
      moveTo(Date.UTC(2024, 2, 5, 15), 'Asia/Tokyo');
      expect(found('expired')).toEqual([token]);
      expect(found('active')).toEqual([]);
      expect(found('mar 6, 2024')).toEqual([date]);
      expect(found('mar 5, 2024')).toEqual([]);
    });
  });

  test('a search extending the last one still finds the clips whose key changed in between', () => {
    const token = storedClip({ rawContent: tokenText });
    const date = storedClip({ rawContent: dateText });
    const plain = storedClip({ rawContent: 'expired mar 6, 2024 sale' });
    const history = [token, date, plain];
    const found = (query: string) => searchClips(history, 'all', query, false).clips;
    onFakeClock((moveTo) => {
      moveTo(Date.UTC(2024, 2, 5, 14, 30), 'UTC');
      expect(found('expired')).toEqual([plain]);
      expect(found('mar 6')).toEqual([plain]);
      moveTo(Date.UTC(2024, 2, 5, 15), 'Asia/Tokyo');
      expect(found('mar 6,')).toEqual([date, plain]);
      expect(found('mar 6, 2024 s')).toEqual([plain]);
      expect(found('expired')).toEqual([token, plain]);
      expect(found('expired s')).toEqual([token]);
      expect(found('expired si')).toEqual([token]);
    });
  });

  // Each keystroke looks only at what the last one found, unless the clock, the zone or the
  // text went elsewhere; a copy of the history is always searched in full.
  test('typing, erasing, and the clock and the zone moving in between find what a full search finds', () => {
    const history = [
      tokenText,
      dateText,
      '1709681400',
      '{"state": "expired", "id": 5}',
      'https://example.org/mar/6',
      'expired mar 6, 2024 sale',
      'a plain note',
    ].map((rawContent) => storedClip({ rawContent }));
    const words = ['expired', 'active', 'mar 6, 2024', 'mar 5', '11:30', '8:30 am', 'json'];
    const step = fc.oneof(
      fc.constant('grow'),
      fc.constant('erase'),
      fc.record({ word: fc.constantFrom(...words) }),
      fc.record({ minutes: fc.integer({ min: 0, max: 120 }) }),
      fc.record({ zone: fc.constantFrom('UTC', 'Asia/Tokyo', 'America/New_York') }),
    );
    onFakeClock(() => {
      fc.assert(
        fc.property(fc.array(step, { maxLength: 30 }), (steps) => {
          vi.setSystemTime(Date.UTC(2024, 2, 5, 14));
          process.env['TZ'] = 'UTC';
          const seen: { at: number; zone?: string; query: string; found: Clip[] }[] = [];
          let [word, typed] = ['expired', 0];
          for (const change of steps) {
            if (change === 'grow') typed += 1;
            else if (change === 'erase') typed = Math.max(0, typed - 1);
            else if ('word' in change) [word, typed] = [change.word, 1];
            else if ('minutes' in change) vi.setSystemTime(Date.now() + change.minutes * 60_000);
            else process.env['TZ'] = change.zone;
            const query = word.slice(0, typed);
            const found = searchClips(history, 'all', query, false).clips;
            seen.push({ at: Date.now(), zone: process.env['TZ'], query, found });
          }
          // Afterwards, as searching a copy in between would stop the next keystroke extending.
          for (const { at, zone, query, found } of seen) {
            vi.setSystemTime(at);
            process.env['TZ'] = zone;
            expect(found).toEqual(searchClips([...history], 'all', query, false).clips);
          }
        }),
        { numRuns: 300 },
      );
    });
  });

  test('a regular expression searches content and search key; a broken one says why', () => {
    expect(searchClips(clips, 'all', '^\\{"ID"', true).clips).toEqual([json]);
    const broken = searchClips(clips, 'all', '(unclosed', true);
    expect(broken.clips).toEqual([]);
    expect(broken.error).toMatch(/unterminated group/i);
  });
});
