import { describe, expect, test } from 'vitest';
import type { Clip } from './clip';
import { minutesAgo, NOW, storedClip } from '../testing/testHistory';
import { clearableClips, outlivedClips, pruneHistory } from './retention';
import { defaultSettings } from './settings';

const DAY = 24 * 60;
const at = new Date(NOW).toISOString();

/** One clip of each kind the rules tell apart, all last copied ten days ago. */
const kinds = {
  ordinary: storedClip({ rawContent: 'ordinary' }),
  favourite: storedClip({ rawContent: 'favourite', isFavorite: true }),
  snippet: storedClip({ rawContent: 'snippet', isSnippet: true }),
  note: storedClip({ rawContent: 'note', sourceApplication: 'Note' }),
  daily: storedClip({ rawContent: 'daily', sourceApplication: 'Daily note' }),
  trashed: storedClip({ rawContent: 'trashed', deletedAt: minutesAgo(5) }),
};
const tenDaysOld = Object.values(kinds).map((clip) => ({
  ...clip,
  lastCopiedAt: minutesAgo(10 * DAY),
}));
const names = (clips: readonly Clip[]) => clips.map((clip) => clip.rawContent).sort();

describe('what the kept days and the keep switches let go', () => {
  test.each<[string, Partial<typeof defaultSettings>, string[]]>([
    ['forever', { retentionDays: null }, []],
    ['11 days', { retentionDays: 11 }, []],
    ['9 days', { retentionDays: 9 }, ['ordinary']],
    [
      '9 days, favourites not kept',
      { retentionDays: 9, keepFavorites: false },
      ['favourite', 'ordinary'],
    ],
    [
      '9 days, snippets not kept',
      { retentionDays: 9, keepSnippets: false },
      ['ordinary', 'snippet'],
    ],
    ['a fraction of a day, unfit to use', { retentionDays: 0.5 }, []],
  ])('kept for %s', (_, settings, outlived) => {
    const trashed = outlivedClips(tenDaysOld, { ...defaultSettings, ...settings }, NOW);
    expect(names(trashed)).toEqual(outlived);
    expect(trashed.every((clip) => clip.deletedAt === at)).toBe(true);
  });

  test('a clip copied again since is kept: the last copy counts, not the first', () => {
    const recopied = { ...kinds.ordinary, createdAt: minutesAgo(30 * DAY) };
    expect(outlivedClips([recopied], { ...defaultSettings, retentionDays: 1 }, NOW)).toEqual([]);
  });

  test.each<[string, Partial<typeof defaultSettings>, string[]]>([
    ['both kept', {}, ['daily', 'ordinary']],
    ['favourites not kept', { keepFavorites: false }, ['daily', 'favourite', 'ordinary']],
    ['snippets not kept', { keepSnippets: false }, ['daily', 'ordinary', 'snippet']],
  ])('pruning to no clips at all, %s, trashes the counted ones', (_, settings, pruned) => {
    const trashed = pruneHistory(tenDaysOld, { ...defaultSettings, ...settings, maxClips: 0 }, at);
    expect(names(trashed)).toEqual(pruned);
  });
});

test('clearing the history takes every live clip but favourites, snippets and notes', () => {
  expect(names(clearableClips(Object.values(kinds)))).toEqual(['ordinary']);
});
