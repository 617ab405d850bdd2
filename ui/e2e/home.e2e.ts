import { describe, expect } from 'vitest';
import { test } from './fixtures';

describe('home dashboard', () => {
  test('a note is added, edited, recoloured and deleted after confirmation', async ({
    shell,
    home,
  }) => {
    await home.addNote.click();
    await home.fillNote(home.form, 'Groceries', 'Milk and bread');
    await home.swatch(home.form, '#b5e6d3').click();
    await home.form.getByRole('button', { name: 'Add' }).click();
    await shell.toast.filter({ hasText: 'Note added' }).waitFor();
    // The toast goes by itself.
    await shell.toast.waitFor({ state: 'detached' });
    const card = home.card('Groceries');
    expect(await card.textContent()).toContain('Milk and bread');
    expect(await card.evaluate((element) => getComputedStyle(element).backgroundColor)).toBe(
      'rgb(181, 230, 211)',
    );

    await card.click();
    await home.fillNote(home.editor, 'Shopping', ' and eggs');
    await home.swatch(home.editor, '#ffc7c7').click();
    expect(await home.swatch(home.editor, '#ffc7c7').getAttribute('aria-pressed')).toBe('true');
    await home.editor.getByRole('button', { name: 'Save' }).click();
    await home.editor.waitFor({ state: 'detached' });
    const edited = home.card('Shopping');
    await edited.filter({ hasText: 'Milk and bread and eggs' }).waitFor();
    expect(await edited.evaluate((element) => getComputedStyle(element).backgroundColor)).toBe(
      'rgb(255, 199, 199)',
    );

    await edited.getByRole('button', { name: 'Delete note' }).click();
    expect(await home.deleteDialog.textContent()).toContain('Move Shopping to Trash?');
    await home.deleteDialog.getByRole('button', { name: 'Cancel' }).click();
    expect(await edited.count()).toBe(1);

    await edited.getByRole('button', { name: 'Delete note' }).click();
    await home.deleteDialog.getByRole('button', { name: 'Delete' }).click();
    await edited.waitFor({ state: 'detached' });
    expect(await shell.page.getByText('No notes yet.').count()).toBe(1);
  });

  test('Control-K focuses the search from anywhere', async ({ shell, home }) => {
    await shell.page.getByRole('heading', { name: 'Notes and clips, together.' }).click();
    await shell.page.keyboard.press('Control+K');
    expect(await home.search.evaluate((field) => field === document.activeElement)).toBe(true);
  });
});
