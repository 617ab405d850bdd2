import { describe, expect } from 'vitest';
import { clipsFrom, mixedClips } from './clips';
import { test as base } from './fixtures';

const test = base.extend({
  // eslint-disable-next-line no-empty-pattern -- the fixture needs no other fixture
  storedClips: async ({}, provide) => provide(mixedClips()),
});

const withCopiesFrom = base.extend({
  // eslint-disable-next-line no-empty-pattern -- the fixture needs no other fixture
  storedClips: async ({}, provide) => provide(clipsFrom('Firefox', 'Gedit', 'firefox')),
});

const LIGHT_PAGE = 'rgb(245, 243, 239)';
const DARK_PAGE = 'rgb(21, 21, 22)';

describe('settings screen', () => {
  test('the theme repaints the page, is kept, and "System" follows the system', async ({
    shell,
    settings,
  }) => {
    await shell.page.keyboard.press('Control+Comma');
    await settings.heading.waitFor();
    await settings.pageBackground(LIGHT_PAGE);

    await settings.option('Theme', 'Dark').check();
    await settings.pageBackground(DARK_PAGE);
    await shell.page.reload();
    await settings.pageBackground(DARK_PAGE);

    await settings.open();
    await settings.option('Theme', 'System').check();
    await settings.pageBackground(LIGHT_PAGE);
    await shell.page.emulateMedia({ colorScheme: 'dark' });
    await settings.pageBackground(DARK_PAGE);
    expect(await settings.stored()).toMatchObject({ theme: 'system' });
  });

  test('"Paste after copy" is on at first; Space turns it off and it stays off', async ({
    shell,
    settings,
  }) => {
    await shell.page.keyboard.press('Control+Comma');
    await settings.heading.waitFor();
    const paste = settings.switch('Paste after copy');
    expect(await paste.isChecked()).toBe(true);
    await paste.focus();
    await shell.page.keyboard.press('Space');
    expect(await settings.stored()).toMatchObject({ pasteAfterCopy: false });
    await shell.page.reload();
    await settings.open();
    expect(await settings.switch('Paste after copy').isChecked()).toBe(false);
  });

  test('with regular-expression search the timeline takes a pattern, and says when it is broken', async ({
    shell,
    settings,
    timeline,
  }) => {
    await settings.open();
    await settings.switch('Regular-expression search').check();
    await settings.button('Back').click();
    await shell.tab('Clipboard').click();

    await timeline.search.fill('^meeting .* room [a-c]\\.$');
    await timeline.entries.filter({ hasNotText: 'room B' }).first().waitFor({ state: 'detached' });
    expect(await timeline.entries.count()).toBe(1);

    await timeline.search.fill('(unclosed');
    await shell.page.getByText('Invalid regular expression').waitFor();
    expect(await shell.page.getByText('No clipboard items match this search.').count()).toBe(0);
  });

  test.for([
    ['Maximum clips', 'maxClips', '24', 'Enter a whole number of at least 25.', 30],
    [
      'Clear copied secrets after',
      'clearSecretAfterSeconds',
      '86401',
      'Enter a whole number of seconds from 0 to 86400.',
      0,
    ],
  ] as const)(
    '%s refuses a number out of range beside the field; a valid one is saved at once',
    async ([label, key, refused, message, accepted], { shell, settings }) => {
      await settings.open();
      const field = settings.field(label);
      await field.fill(refused);
      const problem = shell.page.getByText(message);
      await problem.waitFor();
      expect(await field.getAttribute('aria-invalid')).toBe('true');
      expect(await settings.stored()).not.toHaveProperty(key, Number(refused));

      await field.fill(String(accepted));
      await problem.waitFor({ state: 'detached' });
      expect(await settings.stored()).toMatchObject({ [key]: accepted });
    },
  );

  withCopiesFrom(
    '"Add the current application" excludes where the last copy came from, then the next',
    async ({ shell, settings }) => {
      await shell.page.keyboard.press('Control+Comma');
      await settings.heading.waitFor();
      const excluded = settings.page.getByRole('list', { name: 'Excluded applications' });
      await settings.page.getByText('The last copy came from Firefox.').waitFor();
      await settings.button('Add the current application').click();
      await excluded.getByText('Firefox', { exact: true }).waitFor();
      // The same application under another case is not offered again.
      await settings.page.getByText('The last copy came from Gedit.').waitFor();
      await settings.button('Add the current application').click();
      expect((await settings.stored()).excludedApplications).toEqual(
        expect.arrayContaining(['Firefox', 'Gedit']),
      );
      expect(await settings.button('Add the current application').isDisabled()).toBe(true);
    },
  );
});
