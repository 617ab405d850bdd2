import { describe, expect } from 'vitest';
import { CLIPS_KEY } from '../model/clipStorage';
import type { Clip } from '../model/clip';
import { test } from './fixtures';

// The editor's formatting runs on the browser engine's own selection and editing, which
// jsdom only imitates: here it is typed for real and read back from storage and the page.
describe('rich-text formatting in a real browser', () => {
  test('shortcuts and toolbar buttons format what is typed, and it survives a reload', async ({
    shell,
    sticky,
  }) => {
    const keys = shell.page.keyboard;
    await shell.tab('Sticky Note').click();
    await sticky.type('plain ');
    await keys.press('Control+b');
    await keys.type('bold');
    await keys.press('Control+b');
    await keys.type(' ');
    await keys.press('Control+i');
    await keys.type('slanted');
    await keys.press('Control+i');
    await keys.press('Enter');
    await keys.press('Control+Shift+Digit8');
    await keys.type('first');
    await keys.press('Enter');
    await keys.type('second');
    await keys.press('Enter');
    await keys.press('Enter');
    await shell.page.getByRole('button', { name: /^Strikethrough/ }).click();
    await keys.type('gone');
    await shell.toast.filter({ hasText: 'Note saved' }).waitFor();

    const stored = async () => {
      const json = await shell.page.evaluate((key) => localStorage.getItem(key), CLIPS_KEY);
      return (JSON.parse(json ?? '[]') as Clip[])[0]?.rawContent ?? '';
    };
    await expect.poll(stored).toContain('gone');
    const body = await stored();
    expect(body.startsWith('scrivlet:rich:v1:')).toBe(true);
    expect(body).toContain('<strong>bold</strong>');
    expect(body).toContain('<em>slanted</em>');
    expect(body).toMatch(/<ul><li>first<\/li><li>second<\/li><\/ul>/);
    expect(body).toContain('<s>gone</s>');

    await shell.page.reload();
    await shell.tab('Sticky Note').click();
    await sticky.switcher.click();
    await sticky.picker.getByRole('option').first().click();
    const shown = (selector: string) =>
      sticky.body.locator(selector).evaluateAll((nodes) => nodes.map((node) => node.textContent));
    expect(await shown('strong')).toEqual(['bold']);
    expect(await shown('em')).toEqual(['slanted']);
    expect(await shown('ul > li')).toEqual(['first', 'second']);
    expect(await shown('s')).toEqual(['gone']);
  });
});
