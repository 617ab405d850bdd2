import { describe, expect } from 'vitest';
import {
  DESTRUCTIVE_COMMAND,
  JSON_CLIP,
  ONE_TIME_CODE,
  TRACKED_URL,
  commandClips,
  mixedClips,
  numberedClips,
} from './clips';
import { test as base } from './fixtures';
import { NORMAL_WINDOW, STICKY_WINDOW } from './windowSizes';

const test = base.extend({
  // eslint-disable-next-line no-empty-pattern -- the fixture needs no other fixture
  storedClips: async ({}, provide) => provide(mixedClips()),
});

describe('clipboard timeline', () => {
  test('type words find clips by their kind', async ({ shell, timeline }) => {
    await shell.tab('Clipboard').click();
    await timeline.entries.first().waitFor();
    expect(await timeline.entries.count()).toBe(mixedClips().length);

    await timeline.search.fill('json');
    await timeline.entries.filter({ hasNotText: JSON_CLIP }).first().waitFor({ state: 'detached' });
    expect(await timeline.entries.count()).toBe(1);

    await timeline.search.fill('jwt');
    await timeline.entries.filter({ hasNotText: 'JWT' }).first().waitFor({ state: 'detached' });
    expect(await timeline.entries.count()).toBe(1);
  });

  test('the list keeps its compact layout in a wide window', async ({ shell, timeline }) => {
    await timeline.page.setViewportSize(NORMAL_WINDOW);
    await shell.tab('Clipboard').click();
    await timeline.entries.first().waitFor();
    const countLine = timeline.entries.first().locator('.timeline-entry__count');
    expect(await countLine.isVisible()).toBe(false);
  });

  test('a one-time code is masked', async ({ shell, timeline }) => {
    await shell.tab('Clipboard').click();
    const code = timeline.entry('One-time code · ');
    await code.waitFor();
    expect(await code.getAttribute('class')).toContain('timeline-entry--sensitive');
    expect(await code.textContent()).toContain('Protected');
    expect(await shell.page.getByText(ONE_TIME_CODE).count()).toBe(0);
  });
});

describe('clip modal', () => {
  test('a JSON clip opens the viewer with only the root expanded', async ({ shell, timeline }) => {
    await shell.tab('Clipboard').click();
    await timeline.open('"Scrivlet"');
    const viewer = timeline.modal.getByRole('region', { name: 'JSON response viewer' });
    const tabs = viewer.getByRole('tab');
    expect(await tabs.allTextContents()).toEqual(['Pretty', 'Raw']);
    const root = viewer.getByRole('treeitem').first();
    expect(await root.getAttribute('aria-expanded')).toBe('true');
    expect(await viewer.getByRole('treeitem', { expanded: false }).count()).toBe(1);
  });

  test('a tracked URL offers Open, Copy, Clean URL on Ctrl+1–3, then Remove Tracking', async ({
    shell,
    timeline,
  }) => {
    await shell.tab('Clipboard').click();
    await timeline.open(TRACKED_URL);
    const titles = await timeline.actions.evaluateAll((buttons) =>
      buttons.slice(0, 4).map((button) => button.getAttribute('title')),
    );
    expect(titles).toEqual([
      'Open (Ctrl+1)',
      'Copy (Ctrl+2)',
      'Clean URL (Ctrl+3)',
      'Remove Tracking',
    ]);

    await timeline.action('QR').click();
    const qr = timeline.modal.getByRole('img', {
      name: 'QR code generated locally from the selected URL',
    });
    await qr.waitFor();
    expect(await qr.evaluate((image: HTMLImageElement) => image.naturalWidth)).toBeGreaterThan(0);
  });

  test('running a destructive command asks in red; standalone cannot run it', async ({
    shell,
    timeline,
  }) => {
    await shell.tab('Clipboard').click();
    await timeline.open(DESTRUCTIVE_COMMAND);
    await timeline.action('Run in Terminal').click();
    const confirm = timeline.modal.getByRole('group', { name: 'Potentially destructive command' });
    expect(await confirm.getAttribute('class')).toContain('smart-confirm--destructive');
    expect(await confirm.locator('pre').textContent()).toBe(DESTRUCTIVE_COMMAND);

    await confirm.getByRole('button', { name: 'I understand, run' }).click();
    const failure = timeline.modal.getByRole('alert');
    await failure.waitFor();
    expect(await failure.textContent()).toBe('Terminal actions are available in the desktop app.');
  });
});

describe('a long command', () => {
  const commandTest = base.extend({
    // eslint-disable-next-line no-empty-pattern -- the fixture needs no other fixture
    storedClips: async ({}, provide) => provide(commandClips(12, 200)),
  });

  commandTest.for([
    [12, false],
    [200, true],
  ] as const)(
    'of %i lines shows its line count; scrolls: %s',
    async ([lines, scrolls], { shell, timeline }) => {
      await timeline.page.setViewportSize(NORMAL_WINDOW);
      await shell.tab('Clipboard').click();
      await timeline.open(`ls ${lines}-line-command/line-1`);
      await timeline.action('Run in Terminal').click();
      const confirm = timeline.modal.getByRole('group', { name: 'Run this command in Terminal?' });
      expect(await confirm.locator('.smart-confirm__caption').textContent()).toBe(`${lines} lines`);
      const command = confirm.locator('pre');
      const { clientHeight, scrollHeight } = await command.evaluate((box) => ({
        clientHeight: box.clientHeight,
        scrollHeight: box.scrollHeight,
      }));
      expect(scrollHeight > clientHeight).toBe(scrolls);
    },
  );
});

describe('a long timeline', () => {
  const longTest = base.extend({
    // eslint-disable-next-line no-empty-pattern -- the fixture needs no other fixture
    storedClips: async ({}, provide) => provide(numberedClips(130)),
  });

  longTest.for([
    ['normal', NORMAL_WINDOW],
    ['compact', STICKY_WINDOW],
  ] as const)(
    'in the %s window is drawn as it is scrolled, every clip in its order',
    async ([, size], { shell, timeline }) => {
      await timeline.page.setViewportSize(size);
      await shell.tab('Clipboard').click();
      await timeline.entries.first().waitFor();
      const drawn = await timeline.entries.count();
      expect(drawn).toBeLessThan(130);
      // What is drawn before any scrolling fills the view.
      const more = timeline.page.locator('.timeline__more');
      await expect
        .poll(async () => (await more.boundingBox())?.y ?? 0)
        .toBeGreaterThan(size.height);

      const oldest = timeline.entry('Clip number 130');
      while ((await oldest.count()) === 0) {
        await timeline.entries.last().scrollIntoViewIfNeeded();
      }
      const texts = await timeline.page.locator('.timeline-entry__content').allTextContents();
      expect(texts).toEqual(numberedClips(130).map((clip) => clip.rawContent));
    },
  );

  longTest(
    'a search finds clips not yet drawn, and starts again from the top',
    async ({ shell, timeline }) => {
      await shell.tab('Clipboard').click();
      await timeline.entries.first().waitFor();
      await timeline.search.fill('number 12');
      await timeline.entry('Clip number 129').waitFor();
      const texts = await timeline.page.locator('.timeline-entry__content').allTextContents();
      expect(texts).toEqual([
        'Clip number 12',
        ...Array.from({ length: 10 }, (_, n) => `Clip number ${120 + n}`),
      ]);

      await timeline.search.fill('');
      await timeline.entry('Clip number 129').waitFor({ state: 'detached' });
      expect(await timeline.entries.count()).toBeLessThan(130);
      expect(await timeline.entries.first().textContent()).toContain('Clip number 1');
    },
  );
});
