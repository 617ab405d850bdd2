// The clipboard timeline and the clip modal with its smart actions.

import type { Locator, Page } from 'playwright-core';

export class TimelinePage {
  constructor(readonly page: Page) {}

  get search(): Locator {
    return this.page.getByRole('textbox', { name: 'Search clipboard history' });
  }

  get entries(): Locator {
    return this.page.locator('.timeline-entry');
  }

  /** The list as the keyboard meets it: one listbox whose options are the entries. */
  get list(): Locator {
    return this.page.getByRole('listbox', { name: 'Clipboard items' });
  }

  get selected(): Locator {
    return this.list.getByRole('option', { selected: true });
  }

  entry(text: string): Locator {
    return this.entries.filter({ hasText: text });
  }

  get modal(): Locator {
    return this.page.getByRole('dialog', { name: 'Clipboard note' });
  }

  /** The smart action buttons of the open clip, in their order. */
  get actions(): Locator {
    return this.modal.locator('.smart-action');
  }

  action(title: string): Locator {
    return this.actions.filter({ hasText: title });
  }

  /** Opens the clip modal of the entry holding `text`. */
  async open(text: string): Promise<void> {
    await this.entry(text).locator('.timeline-entry__content').click();
    await this.modal.waitFor();
  }
}
