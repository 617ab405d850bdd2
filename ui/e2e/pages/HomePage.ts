// The home dashboard: its search, the new-note form, the note cards and the note dialogs.

import type { Locator, Page } from 'playwright-core';

export class HomePage {
  constructor(readonly page: Page) {}

  get search(): Locator {
    return this.page.getByRole('textbox', { name: 'Search notes and clipboard' });
  }

  get addNote(): Locator {
    return this.page.getByRole('button', { name: 'Add note' });
  }

  get form(): Locator {
    return this.page.getByRole('region', { name: 'New note' });
  }

  get editor(): Locator {
    return this.page.getByRole('dialog', { name: 'Edit note' });
  }

  get deleteDialog(): Locator {
    return this.page.getByRole('dialog', { name: 'Delete note' });
  }

  /** The board's card whose title is `title`. */
  card(title: string): Locator {
    return this.page
      .locator('.note-card')
      .filter({ has: this.page.getByRole('heading', { name: title, exact: true }) });
  }

  /** Opens the clip modal from the recent clip holding `text`. */
  async openClip(text: string): Promise<void> {
    await this.page.locator('.recent-clip').filter({ hasText: text }).click();
    await this.page.getByRole('dialog', { name: 'Clipboard note' }).waitFor();
  }

  /** Adds a note through the new-note form. */
  async addNoteThroughForm(title: string, body: string, color: string): Promise<void> {
    await this.addNote.click();
    await this.fillNote(this.form, title, body);
    await this.swatch(this.form, color).click();
    await this.form.getByRole('button', { name: 'Add' }).click();
    await this.card(title).waitFor();
  }

  /** A colour swatch inside `within` (the form or the editor). */
  swatch(within: Locator, color: string): Locator {
    return within.getByRole('button', { name: `Color ${color}` });
  }

  /** Fills the title and the body of the form or the editor. */
  async fillNote(within: Locator, title: string, body: string): Promise<void> {
    await within.getByRole('textbox', { name: 'Note title' }).fill(title);
    await within.getByRole('textbox', { name: 'Note text' }).click();
    await this.page.keyboard.type(body);
  }
}
