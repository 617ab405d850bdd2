import { readFileSync } from 'node:fs';
import { expect, test } from 'vitest';
import { GLOBAL_SHORTCUTS } from './shortcuts';

// The tab tooltips name the keys the shell grabs: a default changed on one side only would
// show the user keys that do nothing.
test('the global shortcuts are those the shell registers', () => {
  const source = readFileSync(
    new URL('../../../core/shell/global_shortcuts.cpp', import.meta.url),
    'utf8',
  );
  const registered = Object.fromEntries(
    [...source.matchAll(/"([^"]+)",\s*"scrivlet:\/\/open-(\w+)"/g)].map(([, accelerator, mode]) => [
      mode,
      accelerator,
    ]),
  );
  expect(registered).toEqual(GLOBAL_SHORTCUTS);
});
