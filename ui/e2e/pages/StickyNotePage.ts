// The sticky note surface: title, editor, note switcher and its picker.

import type { Locator, Page } from 'playwright-core';

export class StickyNotePage {
  constructor(readonly page: Page) {}

  get title(): Locator {
    return this.page.getByRole('textbox', { name: 'Sticky note title' });
  }

  get body(): Locator {
    return this.page.getByRole('textbox', { name: 'Sticky note', exact: true });
  }

  get switcher(): Locator {
    return this.page.getByTitle('Switch note');
  }

  get picker(): Locator {
    return this.page.getByRole('listbox', { name: 'Notes' });
  }

  async type(text: string): Promise<void> {
    await this.body.click();
    await this.page.keyboard.type(text);
  }
}
