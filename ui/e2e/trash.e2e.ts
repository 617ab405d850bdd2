import { describe, expect } from 'vitest';
import { numberedClips } from './clips';
import { test as base } from './fixtures';

const test = base.extend({
  // eslint-disable-next-line no-empty-pattern -- the fixture needs no other fixture
  storedClips: async ({}, provide) => provide(numberedClips(4)),
});

describe('trash', () => {
  test('trashed clips can be found, restored, deleted forever and emptied', async ({
    shell,
    timeline,
    trash,
  }) => {
    await shell.tab('Clipboard').click();
    for (const text of ['Clip number 1', 'Clip number 2', 'Clip number 3']) {
      await timeline.entry(text).getByRole('button', { name: 'Delete' }).click();
      await timeline.entry(text).waitFor({ state: 'detached' });
    }
    await shell.tab('Dashboard').click();
    await trash.open();
    // The most lately trashed first.
    expect(await trash.entries.allTextContents()).toEqual([
      expect.stringContaining('Clip number 3'),
      expect.stringContaining('Clip number 2'),
      expect.stringContaining('Clip number 1'),
    ]);
    await trash.search.fill('number 2');
    await trash.entry('Clip number 3').waitFor({ state: 'detached' });
    expect(await trash.entries.count()).toBe(1);
    await trash.search.fill('');

    await trash.press('Clip number 2', 'Restore');
    await trash.press('Clip number 3', 'Delete forever');
    await trash.page.getByRole('button', { name: 'Empty trash' }).click();
    await trash.confirm('Empty trash?', 'Empty trash');
    await trash.page.getByText('The trash is empty.').waitFor();

    await shell.page.reload();
    await shell.tab('Clipboard').click();
    await timeline.entry('Clip number 2').waitFor();
    expect(await timeline.entries.allTextContents()).toEqual([
      expect.stringContaining('Clip number 2'),
      expect.stringContaining('Clip number 4'),
    ]);
  });

  test('clearing the history says what goes, and Undo brings it back', async ({
    shell,
    settings,
    timeline,
    trash,
  }) => {
    await settings.open();
    await settings.button('Clear history').click();
    const dialog = shell.page.getByRole('alertdialog', { name: 'Clear history?' });
    expect(await dialog.textContent()).toContain(
      '4 clips move to the Trash. Favourites, snippets and notes stay.',
    );
    await trash.confirm('Clear history?', 'Clear history');
    await shell.toast.getByText('History moved to Trash').waitFor();
    await settings.button('Trash').click();
    await trash.entry('Clip number 4').waitFor();
    expect(await trash.entries.count()).toBe(4);

    await shell.toast.getByRole('button', { name: 'Undo' }).click();
    await trash.page.getByText('The trash is empty.').waitFor();
    await trash.page.getByRole('button', { name: 'Back' }).click();
    await shell.tab('Clipboard').click();
    await timeline.entry('Clip number 4').waitFor();
    expect(await timeline.entries.count()).toBe(4);
  });
});
