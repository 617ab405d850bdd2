// The app shell as a user sees it: boot, mode tabs and the toast.

import type { Locator, Page } from 'playwright-core';
import { CLIPS_KEY } from '../../model/clipStorage';
import type { Clip } from '../../model/clip';

export class AppShell {
  constructor(readonly page: Page) {}

  /**
   * Puts clips into the standalone store before the page's own scripts run, through the
   * page's local storage; once per profile, so a reload keeps what the test changed.
   */
  async storeClips(clips: readonly Clip[]): Promise<void> {
    await this.page.addInitScript(
      ([key, json]) => {
        if (localStorage.getItem(key) === null) localStorage.setItem(key, json);
      },
      [CLIPS_KEY, JSON.stringify(clips)] as const,
    );
  }

  /** Opens the page and waits until the boot screen has gone. */
  async open(url: string): Promise<void> {
    await this.page.goto(url);
    await this.page.getByText('Opening Scrivlet…').waitFor({ state: 'detached' });
  }

  tab(name: 'Sticky Note' | 'Clipboard' | 'Creds' | 'Dashboard'): Locator {
    return this.page.getByRole('navigation', { name: 'Modes' }).getByRole('button', { name });
  }

  get toast(): Locator {
    return this.page.locator('.toast');
  }
}
