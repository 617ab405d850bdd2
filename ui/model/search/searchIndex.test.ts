import fc from 'fast-check';
import { describe, expect, test, vi } from 'vitest';
import { detectionRegistry } from '../../detection';
import type { Clip } from '../clip';
import { NOW, storedClip } from '../../testing/testHistory';
import { SearchIndex } from './searchIndex';

/** A plain search by an index that has kept nothing yet: the whole work, done afresh. */
const fullSearch = (history: readonly Clip[], query: string) =>
  new SearchIndex().searchClips(history, 'all', query, false).clips;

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
    expect(new SearchIndex().searchClips(clips, 'all', query, false)).toEqual({ clips: found });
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
    const index = new SearchIndex();
    const found = (query: string) => index.searchClips(history, 'all', query, false).clips;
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
    const index = new SearchIndex();
    const found = (query: string) => index.searchClips(history, 'all', query, false).clips;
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
  // text went elsewhere; an index that has kept nothing always searches in full.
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
          const index = new SearchIndex();
          let [word, typed] = ['expired', 0];
          for (const change of steps) {
            if (change === 'grow') typed += 1;
            else if (change === 'erase') typed = Math.max(0, typed - 1);
            else if ('word' in change) [word, typed] = [change.word, 1];
            else if ('minutes' in change) vi.setSystemTime(Date.now() + change.minutes * 60_000);
            else process.env['TZ'] = change.zone;
            const query = word.slice(0, typed);
            const found = index.searchClips(history, 'all', query, false).clips;
            expect(found).toEqual(fullSearch(history, query));
          }
        }),
        { numRuns: 300 },
      );
    });
  });

  test('a regular expression searches content and search key; a broken one says why', () => {
    const index = new SearchIndex();
    expect(index.searchClips(clips, 'all', '^\\{"ID"', true).clips).toEqual([json]);
    const broken = index.searchClips(clips, 'all', '(unclosed', true);
    expect(broken.clips).toEqual([]);
    expect(broken.error).toMatch(/unterminated group/i);
  });
});

test('the timeline of one history list, grouped again as midnight passes and the zone changes', () => {
  // 23:30 on 30 April and 15:00 on 29 April in New York.
  const late = storedClip({ rawContent: 'late entry', createdAt: '2024-05-01T03:30:00.000Z' });
  const older = storedClip({ rawContent: 'older entry', createdAt: '2024-04-29T19:00:00.000Z' });
  const note = storedClip({ rawContent: 'entry of a note', sourceApplication: 'Note' });
  const history = [late, note, older];
  const zone = process.env['TZ'] ?? '';
  const index = new SearchIndex();
  const grouped = (now: number) =>
    index
      .dayGroups(history, 'entry', { now })
      .map(({ label, clips }) => [label, clips.map((clip) => clip.rawContent)]);
  try {
    process.env['TZ'] = 'America/New_York';
    expect(grouped(NOW)).toEqual([
      ['Yesterday', ['late entry']],
      ['Monday, April 29', ['older entry']],
    ]);
    expect(grouped(NOW + 12 * 3_600_000)).toEqual([
      ['Tuesday, April 30', ['late entry']],
      ['Monday, April 29', ['older entry']],
    ]);
    process.env['TZ'] = 'Europe/Paris';
    expect(grouped(NOW)).toEqual([
      ['Today', ['late entry']],
      ['Monday, April 29', ['older entry']],
    ]);
  } finally {
    process.env['TZ'] = zone;
  }
});

// Each drawing of the timeline reads the detections of its entries again.
test('a detection read again after the clock or the zone moved is the one of that moment', () => {
  const payload = Buffer.from(JSON.stringify({ exp: Date.UTC(2024, 2, 5, 15) / 1000 }));
  const token = `eyJhbGciOiJIUzI1NiJ9.${payload.toString('base64url')}.c2ln`;
  const texts = [token, '2024-03-05T23:30:00Z', '{"id": 1}'];
  const zone = process.env['TZ'] ?? '';
  const index = new SearchIndex();
  vi.useFakeTimers();
  try {
    for (const [at, timeZone] of [
      [Date.UTC(2024, 2, 5, 14), 'UTC'],
      [Date.UTC(2024, 2, 5, 16), 'UTC'],
      [Date.UTC(2024, 2, 5, 16), 'Asia/Tokyo'],
    ] as const) {
      vi.setSystemTime(at);
      process.env['TZ'] = timeZone;
      const detect = index.detectionReader();
      for (const text of texts) expect(detect(text)).toEqual(detectionRegistry.detect(text));
    }
  } finally {
    vi.useRealTimers();
    process.env['TZ'] = zone;
  }
});

test('the timeline searched by a regular expression; a broken one finds nothing', () => {
  const history = [
    storedClip({ rawContent: 'ticket ABC-123' }),
    storedClip({ rawContent: 'ticket abc' }),
    storedClip({ rawContent: 'ABC-9 in a note', sourceApplication: 'Note' }),
  ];
  const found = (query: string, regexMode: boolean) =>
    new SearchIndex()
      .dayGroups(history, query, { regexMode, now: NOW })
      .flatMap((group) => group.clips.map((clip) => clip.rawContent));
  expect(found('abc-\\d+$', true)).toEqual(['ticket ABC-123']);
  expect(found('abc-\\d+$', false)).toEqual([]);
  expect(found('(abc', true)).toEqual([]);
});
