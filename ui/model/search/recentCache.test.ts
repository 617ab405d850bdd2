import { expect, test } from 'vitest';
import { RecentCache } from './recentCache';

test.each([
  ['the oldest entry goes first', ['set a', 'set b', 'set c'], 'bc'],
  ['reading an entry keeps it', ['set a', 'set b', 'get a', 'set c'], 'ac'],
  ['writing an entry again keeps it', ['set a', 'set b', 'set a', 'set c'], 'ac'],
  ['a missed read changes nothing', ['set a', 'set b', 'get x', 'set c'], 'bc'],
  ['up to the capacity nothing goes', ['set a', 'set b'], 'ab'],
])('capacity 2: %s', (_case, steps, kept) => {
  const cache = new RecentCache<string, string>(2);
  for (const step of steps) {
    const [operation, key = ''] = step.split(' ');
    if (operation === 'set') cache.set(key, key.toUpperCase());
    else cache.get(key);
  }
  const held = [...'abcx'].filter((key) => cache.get(key) !== undefined);
  expect(held.join('')).toBe(kept);
});

test('a value written again replaces the old one', () => {
  const cache = new RecentCache<string, number>(2);
  cache.set('a', 1);
  cache.set('a', 2);
  expect(cache.get('a')).toBe(2);
});
