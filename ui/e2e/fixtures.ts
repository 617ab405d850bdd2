// Each test gets a fresh browser profile on the served page, and page objects over it.

import type { Page } from 'playwright-core';
import { inject, test as base } from 'vitest';
import { launchBrowser } from './browser';
import { AppShell } from './pages/AppShell';
import { StickyNotePage } from './pages/StickyNotePage';
import { NORMAL_WINDOW } from './windowSizes';

interface Fixtures {
  page: Page;
  shell: AppShell;
  sticky: StickyNotePage;
}

export const test = base.extend<Fixtures>({
  // eslint-disable-next-line no-empty-pattern -- the fixture needs no other fixture
  page: async ({}, provide) => {
    const browser = await launchBrowser(NORMAL_WINDOW);
    const page = browser.context.pages()[0] ?? (await browser.context.newPage());
    await provide(page);
    await browser.close();
  },
  shell: async ({ page }, provide) => {
    const shell = new AppShell(page);
    await shell.open(inject('pageUrl'));
    await provide(shell);
  },
  sticky: async ({ page }, provide) => provide(new StickyNotePage(page)),
});
