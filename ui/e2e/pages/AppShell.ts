// The app shell as a user sees it: boot, mode tabs and the toast.

import type { Locator, Page } from 'playwright-core';

export class AppShell {
  constructor(readonly page: Page) {}

  /** Opens the page and waits until the boot screen has gone. */
  async open(url: string): Promise<void> {
    await this.page.goto(url);
    await this.page.getByText('Opening Scrivlet…').waitFor({ state: 'detached' });
  }

  tab(name: 'Sticky Note' | 'Clipboard' | 'Creds' | 'Daily Note'): Locator {
    return this.page.getByRole('navigation', { name: 'Modes' }).getByRole('button', { name });
  }

  get toast(): Locator {
    return this.page.locator('.toast');
  }
}
