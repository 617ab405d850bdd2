import { describe, expect } from 'vitest';
import { test } from './fixtures';

describe('sticky note', () => {
  test('typing saves one note once, later typing updates it quietly', async ({ shell, sticky }) => {
    await shell.tab('Sticky Note').click();
    await sticky.type('Buy milk');
    await shell.toast.filter({ hasText: 'Note saved' }).waitFor();
    await shell.toast.waitFor({ state: 'detached' });

    await sticky.type(' and eggs');
    await sticky.switcher.click();
    const options = sticky.picker.getByRole('option');
    await options.filter({ hasText: 'Buy milk and eggs' }).waitFor();

    expect(await options.count()).toBe(1);
    expect(await options.first().getAttribute('aria-selected')).toBe('true');
    expect(await shell.toast.count()).toBe(0);
  });

  test('the picker says when there are no notes', async ({ shell, sticky }) => {
    await shell.tab('Sticky Note').click();
    expect(await sticky.switcher.textContent()).toBe('Untitled');
    await sticky.switcher.click();
    expect(await sticky.picker.textContent()).toBe('No notes yet.');
  });

  test('a note survives a reload and reopens from the picker', async ({ shell, sticky }) => {
    await shell.tab('Sticky Note').click();
    await sticky.title.fill('Plan');
    await sticky.type('step one');
    await shell.toast.filter({ hasText: 'Note saved' }).waitFor();

    await shell.page.reload();
    await shell.tab('Sticky Note').click();
    await sticky.switcher.click();
    await sticky.picker.getByRole('option', { name: /Plan/ }).click();
    expect(await sticky.title.inputValue()).toBe('Plan');
    expect(await sticky.body.textContent()).toBe('step one');
  });
});
