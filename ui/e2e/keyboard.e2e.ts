// The keyboard road through the clipboard list, and dialogs that keep and give back the focus.

import type { Locator, Page } from 'playwright-core';
import { describe, expect } from 'vitest';
import { CLIPS_KEY } from '../model/clipStorage';
import type { Clip } from '../model/clip';
import { DESTRUCTIVE_COMMAND, TRACKED_URL, mixedClips } from './clips';
import { test as base } from './fixtures';
import { STICKY_WINDOW } from './windowSizes';

const test = base.extend({
  // eslint-disable-next-line no-empty-pattern -- the fixture needs no other fixture
  storedClips: async ({}, provide) => provide(mixedClips()),
});

/** The clips as the standalone store last wrote them. */
async function storedNow(page: Page): Promise<Clip[]> {
  const json = await page.evaluate((key) => localStorage.getItem(key), CLIPS_KEY);
  return JSON.parse(json ?? '[]') as Clip[];
}

const storedClip = async (page: Page, text: string) =>
  (await storedNow(page)).find((clip) => clip.rawContent === text);

/** The accessible name of the focused element. */
const focusedName = (page: Page) =>
  page.evaluate(() => {
    const active = document.activeElement;
    return (
      active?.getAttribute('aria-label') ?? active?.getAttribute('title') ?? active?.textContent
    );
  });

const isFocusedWithin = (locator: Locator) =>
  locator.evaluate((element) => element.contains(document.activeElement));

describe('the keyboard road through the clipboard list', () => {
  test('type, arrows, Enter: the selected clip is copied', async ({ shell, timeline }) => {
    await shell.page.context().grantPermissions(['clipboard-read', 'clipboard-write']);
    await shell.page.setViewportSize(STICKY_WINDOW);
    await shell.tab('Clipboard').click();
    await timeline.list.waitFor();
    expect(await focusedName(shell.page)).toBe('Search clipboard history');
    expect(await timeline.entries.count()).toBe(mixedClips().length);

    await shell.page.keyboard.type('e');
    await timeline.entry('Meeting moved').waitFor();
    expect(await timeline.selected.count()).toBe(1);
    const first = await timeline.selected.getAttribute('aria-label');
    await shell.page.keyboard.press('ArrowDown');
    const second = await timeline.selected.getAttribute('aria-label');
    expect(second).not.toBe(first);
    expect(await timeline.list.getAttribute('aria-activedescendant')).toBe(
      await timeline.selected.getAttribute('id'),
    );

    const text = mixedClips().find((clip) => second?.startsWith(clip.rawContent))?.rawContent;
    expect(text).toBeDefined();
    await shell.page.keyboard.press('Enter');
    await shell.toast.filter({ hasText: 'Copied' }).waitFor();
    expect((await storedClip(shell.page, text ?? ''))?.copyCount).toBe(2);
    expect(await shell.page.evaluate(() => navigator.clipboard.readText())).toBe(text);
  });

  test('Delete moves the selected clip to the trash; Undo brings it back', async ({
    shell,
    timeline,
  }) => {
    await shell.tab('Clipboard').click();
    await shell.page.keyboard.type('thursday');
    await timeline.entry('Meeting moved').waitFor();
    // With the caret after the search text, Delete has no text to remove: it takes the entry.
    await shell.page.keyboard.press('Delete');
    await timeline.entry('Meeting moved').waitFor({ state: 'detached' });
    const text = 'Meeting moved to Thursday, 10:30 in room B.';
    expect((await storedClip(shell.page, text))?.deletedAt).toBeDefined();

    await shell.toast.getByRole('button', { name: 'Undo' }).click();
    await timeline.entry('Meeting moved').waitFor();
    await shell.toast.filter({ hasText: 'Restored' }).waitFor();
    expect((await storedClip(shell.page, text))?.deletedAt).toBeUndefined();
  });

  test('Space opens the clip window; Escape closes it and the list has the focus back', async ({
    shell,
    timeline,
  }) => {
    await shell.tab('Clipboard').click();
    await timeline.list.waitFor();
    await shell.page.keyboard.press('Tab');
    await shell.page.keyboard.press('Space');
    await timeline.modal.waitFor();
    await shell.page.keyboard.press('Escape');
    await timeline.modal.waitFor({ state: 'detached' });
    expect(await focusedName(shell.page)).toBe('Clipboard items');
    // With nothing open, Escape would hide the window; standalone there is none to hide.
    await shell.page.keyboard.press('Escape');
    expect(await timeline.list.isVisible()).toBe(true);
  });
});

interface DialogCase {
  /** Opens the dialog; the focus then is on the control that opened it. */
  open(page: Page): Promise<void>;
  dialog(page: Page): Locator;
  /** The name of what has the focus once the dialog has gone. */
  opener: string;
}

const openRecentClip = (text: string) => async (page: Page) => {
  await page.locator('.recent-clip').filter({ hasText: text }).focus();
  await page.keyboard.press('Enter');
};
const clipModal = (page: Page) => page.getByRole('dialog', { name: 'Clipboard note' });

const DIALOGS: [string, DialogCase][] = [
  ['the clip window', { open: openRecentClip(TRACKED_URL), dialog: clipModal, opener: '' }],
  [
    'the terminal confirmation, over the clip window',
    {
      open: async (page) => {
        await openRecentClip(DESTRUCTIVE_COMMAND)(page);
        await clipModal(page)
          .getByRole('button', { name: /^Run in Terminal/ })
          .focus();
        await page.keyboard.press('Enter');
      },
      dialog: (page) => page.getByRole('group', { name: 'Potentially destructive command' }),
      opener: 'Run in Terminal',
    },
  ],
  [
    'the new-note form',
    {
      open: async (page) => {
        await page.getByRole('button', { name: 'Add note' }).focus();
        await page.keyboard.press('Enter');
      },
      dialog: (page) => page.getByRole('region', { name: 'New note' }),
      opener: 'Add note',
    },
  ],
  [
    'the credentials form',
    {
      open: async (page) => {
        await page
          .getByRole('navigation', { name: 'Modes' })
          .getByRole('button', { name: 'Creds' })
          .click();
        await page
          .getByRole('region', { name: 'Credentials' })
          .getByRole('button', { name: 'Add credential' })
          .first()
          .focus();
        await page.keyboard.press('Enter');
      },
      dialog: (page) => page.locator('.creds-form'),
      opener: 'Add credential',
    },
  ],
];

describe('dialogs', () => {
  test.for(DIALOGS)(
    '%s keeps Tab inside, closes on Escape, gives the focus back',
    async ([, c], { shell }) => {
      const { page } = shell;
      await c.open(page);
      const dialog = c.dialog(page);
      await dialog.waitFor();
      expect(await isFocusedWithin(dialog)).toBe(true);
      for (let press = 0; press < 12; press += 1) {
        await page.keyboard.press(press % 3 === 2 ? 'Shift+Tab' : 'Tab');
        expect(await isFocusedWithin(dialog)).toBe(true);
      }
      const openerName = await focusedName(page);
      expect(openerName).not.toBe(null);
      await page.keyboard.press('Escape');
      await dialog.waitFor({ state: 'detached' });
      if (c.opener !== '') expect(await focusedName(page)).toMatch(new RegExp(`^${c.opener}`));
      else expect(await focusedName(page)).toContain('shop.example.com');
    },
  );

  test('the note editor and its delete confirmation close one at a time', async ({
    shell,
    home,
  }) => {
    const { page } = shell;
    await home.addNoteThroughForm('Groceries', 'Milk', '#fff3b0');
    await home.card('Groceries').focus();
    await page.keyboard.press('Enter');
    await home.editor.waitFor();
    // The caret is after the note's text, so typing carries on from there.
    await page.keyboard.type(' and eggs');
    expect(await home.editor.getByRole('textbox', { name: 'Note text' }).textContent()).toBe(
      'Milk and eggs',
    );

    await home.editor.getByRole('button', { name: 'Delete' }).focus();
    await page.keyboard.press('Enter');
    await home.deleteDialog.waitFor();
    expect(await focusedName(page)).toBe('Cancel');
    await page.keyboard.press('Control+k');
    expect(await isFocusedWithin(home.deleteDialog)).toBe(true);

    await page.keyboard.press('Escape');
    await home.deleteDialog.waitFor({ state: 'detached' });
    expect(await focusedName(page)).toBe('Delete');
    await page.keyboard.press('Escape');
    await home.editor.waitFor({ state: 'detached' });
    expect(await isFocusedWithin(home.card('Groceries'))).toBe(true);
  });
});

describe('the sticky note', () => {
  test('reopens with the caret after its text, and not once the note is trashed', async ({
    shell,
    sticky,
    home,
  }) => {
    const { page } = shell;
    await shell.tab('Sticky Note').click();
    await sticky.type('Call Ana');
    await shell.toast.filter({ hasText: 'Note saved' }).waitFor();
    await page.getByRole('button', { name: 'Open dashboard' }).click();
    await shell.tab('Sticky Note').click();
    await page.keyboard.type(' today');
    expect(await sticky.body.textContent()).toBe('Call Ana today');
    await shell.toast.filter({ hasText: 'Note saved' }).waitFor({ state: 'detached' });

    await page.getByRole('button', { name: 'Open dashboard' }).click();
    await home.card('Call Ana today').getByRole('button', { name: 'Delete note' }).click();
    await home.deleteDialog.getByRole('button', { name: 'Delete' }).click();
    await home.card('Call Ana today').waitFor({ state: 'detached' });
    await shell.tab('Sticky Note').click();
    expect(await sticky.body.textContent()).toBe('');
    expect(await sticky.switcher.textContent()).toBe('Untitled');
  });
});
