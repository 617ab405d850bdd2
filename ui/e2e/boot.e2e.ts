import { describe, expect } from 'vitest';
import { test } from './fixtures';

describe('boot', () => {
  test('opens on the home mode with its three tabs, hinting Super off a Mac', async ({ shell }) => {
    const tabs = shell.page.getByRole('navigation', { name: 'Modes' }).getByRole('button');
    expect(await tabs.allTextContents()).toEqual(['Sticky Note', 'Clipboard', 'Creds']);
    expect(
      await tabs.evaluateAll((buttons) => buttons.map((button) => button.getAttribute('title'))),
    ).toEqual([
      'Open Sticky Note (Super+Shift+N)',
      'Open Clipboard (Super+Shift+V)',
      'Open Creds (Super+Shift+,)',
    ]);
    expect(await shell.page.locator('.search-field__hint').textContent()).toBe('Ctrl+K');
    expect(await shell.page.getByRole('main', { name: 'Daily notebook' }).count()).toBe(1);
  });

  test('the clipboard tab opens the compact list; Dashboard comes back', async ({ shell }) => {
    await shell.tab('Clipboard').click();
    await shell.page.getByRole('main', { name: 'Clipboard history' }).waitFor();
    await shell.tab('Dashboard').click();
    await shell.page.getByRole('main', { name: 'Daily notebook' }).waitFor();
  });
});
