// The credentials panel: its list, the credential form and the notice line.

import type { Locator, Page } from 'playwright-core';

export interface CredentialFields {
  label: string;
  url: string;
  username: string;
  password: string;
}

export class CredentialsPage {
  constructor(readonly page: Page) {}

  get panel(): Locator {
    return this.page.getByRole('region', { name: 'Credentials' });
  }

  get notice(): Locator {
    return this.panel.getByRole('status');
  }

  get rows(): Locator {
    return this.panel.getByRole('listitem');
  }

  row(label: string): Locator {
    return this.rows.filter({ hasText: label });
  }

  /** Fills the form's fields, replacing what they hold, and saves. */
  async save(fields: CredentialFields): Promise<void> {
    await this.panel.getByLabel('Website or app').fill(fields.label);
    await this.panel.getByLabel('Website URL').fill(fields.url);
    await this.panel.getByLabel('Username or email').fill(fields.username);
    await this.panel.getByLabel('Password', { exact: true }).fill(fields.password);
    await this.panel.getByRole('button', { name: 'Save' }).click();
  }

  /** Waits until the notice line reads `text`. */
  async waitForNotice(text: string): Promise<void> {
    await this.notice.filter({ hasText: text }).waitFor();
  }
}
