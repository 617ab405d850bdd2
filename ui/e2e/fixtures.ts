// Each test gets a fresh browser profile on the served page, and page objects over it.

import type { Page } from 'playwright-core';
import type { Clip } from '../model/clip';
import { inject, test as base } from 'vitest';
import { launchBrowser } from './browser';
import { AppShell } from './pages/AppShell';
import { CredentialsPage } from './pages/CredentialsPage';
import { HomePage } from './pages/HomePage';
import { SettingsPage } from './pages/SettingsPage';
import { TrashPage } from './pages/TrashPage';
import { TimelinePage } from './pages/TimelinePage';
import { StickyNotePage } from './pages/StickyNotePage';
import { NORMAL_WINDOW } from './windowSizes';

interface Fixtures {
  page: Page;
  /** The clips the standalone store holds when the page first opens; tests override it. */
  storedClips: readonly Clip[];
  shell: AppShell;
  home: HomePage;
  timeline: TimelinePage;
  sticky: StickyNotePage;
  credentials: CredentialsPage;
  settings: SettingsPage;
  trash: TrashPage;
}

export const test = base.extend<Fixtures>({
  // eslint-disable-next-line no-empty-pattern -- the fixture needs no other fixture
  page: async ({}, provide) => {
    const browser = await launchBrowser(NORMAL_WINDOW);
    const page = browser.context.pages()[0] ?? (await browser.context.newPage());
    await provide(page);
    await browser.close();
  },
  // eslint-disable-next-line no-empty-pattern -- the fixture needs no other fixture
  storedClips: async ({}, provide) => provide([]),
  shell: async ({ page, storedClips }, provide) => {
    const shell = new AppShell(page);
    await shell.storeClips(storedClips);
    await shell.open(inject('pageUrl'));
    await provide(shell);
  },
  home: async ({ page }, provide) => provide(new HomePage(page)),
  timeline: async ({ page }, provide) => provide(new TimelinePage(page)),
  sticky: async ({ page }, provide) => provide(new StickyNotePage(page)),
  credentials: async ({ page }, provide) => provide(new CredentialsPage(page)),
  settings: async ({ page }, provide) => provide(new SettingsPage(page)),
  trash: async ({ page }, provide) => provide(new TrashPage(page)),
});
