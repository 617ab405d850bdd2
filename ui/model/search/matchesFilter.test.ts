import { describe, expect, test } from 'vitest';
import type { Clip } from '../clip';
import { NOW, storedClip } from '../../testing/testHistory';
import { matchesFilter } from './matchesFilter';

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
