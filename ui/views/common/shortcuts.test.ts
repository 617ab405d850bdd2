import { readFileSync } from 'node:fs';
import { expect, test } from 'vitest';
import { DEFAULT_GLOBAL_SHORTCUTS } from './shortcuts';

// The hints name the keys the shell grabs until it answers its own: a default changed on one
// side only would show the user keys that do nothing.
test('the default global shortcuts are those the shell registers on each platform', () => {
  const source = readFileSync(
    new URL('../../../core/platform/shortcut_defaults.hpp', import.meta.url),
    'utf8',
  );
  const tables = Object.fromEntries(
    [...source.matchAll(/(\w+)_shortcut_defaults\{\{([^;]*)\}\};/g)].map(([, platform, body]) => [
      platform,
      Object.fromEntries(
        [...(body ?? '').matchAll(/\{"(\w+)", "([^"]+)"\}/g)].map(([, mode, keys]) => [mode, keys]),
      ),
    ]),
  );
  expect(tables).toEqual(DEFAULT_GLOBAL_SHORTCUTS);
});
