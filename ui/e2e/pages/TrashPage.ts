// The trash: its entries with their buttons, the search and the emptying.

import type { Locator, Page } from 'playwright-core';

export class TrashPage {
  constructor(readonly page: Page) {}

  get heading(): Locator {
    return this.page.getByRole('heading', { name: 'Trash', level: 1 });
  }

  get search(): Locator {
    return this.page.getByRole('textbox', { name: 'Search the trash' });
  }

  get entries(): Locator {
    return this.page.getByRole('list', { name: 'Trashed items' }).getByRole('listitem');
  }

  entry(text: string): Locator {
    return this.entries.filter({ hasText: text });
  }

  /** Opens the trash from the dashboard. */
  async open(): Promise<void> {
    await this.page.getByRole('button', { name: 'Trash', exact: true }).click();
    await this.heading.waitFor();
  }

  async press(text: string, button: 'Restore' | 'Delete forever'): Promise<void> {
    await this.entry(text).getByRole('button', { name: button }).click();
    await this.entry(text).waitFor({ state: 'detached' });
  }

  /** Answers the confirmation of an emptying or a clearing. */
  async confirm(title: string, button: string): Promise<void> {
    await this.page
      .getByRole('alertdialog', { name: title })
      .getByRole('button', { name: button })
      .click();
  }
}
