import { describe, expect } from 'vitest';
import { buildClip, DAILY_NOTE_SOURCE } from '../model/clip';
import type { Clip } from '../model/clip';
import { test as base } from './fixtures';

/** Notes titled as given, the first one the newest. */
function notes(...titles: string[]): Clip[] {
  return titles.map((title, index) => {
    const at = new Date(Date.now() - (index + 1) * 60_000).toISOString();
    const clip = buildClip(`${title} body`, { sensitiveDetection: false }, DAILY_NOTE_SOURCE);
    return { ...clip, title, createdAt: at, updatedAt: at, lastCopiedAt: at };
  });
}

const test = base;
const withNotes = base.extend({
  // eslint-disable-next-line no-empty-pattern -- the fixture needs no other fixture
  storedClips: async ({}, provide) => provide(notes('Alpha', 'Bravo', 'Charlie')),
});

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

  withNotes(
    'the picker moves between notes with the arrows, Home and End; Enter opens one',
    async ({ shell, sticky }) => {
      await shell.tab('Sticky Note').click();
      await sticky.switcher.click();
      const focusedNote = () =>
        shell.page.evaluate(() => document.activeElement?.querySelector('strong')?.textContent);
      const first = await focusedNote();
      const visited = [];
      for (const key of ['Home', 'ArrowDown', 'ArrowDown', 'ArrowDown', 'ArrowUp', 'End', 'Home']) {
        await shell.page.keyboard.press(key);
        visited.push(await focusedNote());
      }
      // The current note, the newest, has the focus first.
      expect(first).toBe('Alpha');
      expect(visited).toEqual([
        'Alpha',
        'Bravo',
        'Charlie',
        'Charlie',
        'Bravo',
        'Charlie',
        'Alpha',
      ]);
      await shell.page.keyboard.press('ArrowDown');
      await shell.page.keyboard.press('Enter');
      expect(await sticky.title.inputValue()).toBe('Bravo');
    },
  );
});
