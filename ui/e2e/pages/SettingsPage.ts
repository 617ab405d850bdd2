// The settings screen: its switches, choices and fields, found by their names.

import type { Locator, Page } from 'playwright-core';

export class SettingsPage {
  constructor(readonly page: Page) {}

  get heading(): Locator {
    return this.page.getByRole('heading', { name: 'Settings', level: 1 });
  }

  /** Opens the screen with the gear button of the dashboard. */
  async open(): Promise<void> {
    await this.page.getByRole('button', { name: 'Settings', exact: true }).click();
    await this.heading.waitFor();
  }

  switch(name: string): Locator {
    return this.page.getByRole('switch', { name });
  }

  option(group: string, name: string): Locator {
    return this.page.getByRole('radiogroup', { name: group }).getByRole('radio', { name });
  }

  field(name: string): Locator {
    return this.page.getByRole('textbox', { name });
  }

  button(name: string): Locator {
    return this.page.getByRole('button', { name, exact: true });
  }

  /** The settings record as the page stored it. */
  stored(): Promise<Record<string, unknown>> {
    return this.page.evaluate(() =>
      JSON.parse(localStorage.getItem('scrivlet:settings:v1') ?? '{}'),
    );
  }

  /** Waits until the browser paints the page's background in `colour`, as rgb(…). */
  async pageBackground(colour: string): Promise<void> {
    await this.page.waitForFunction(
      (expected) => getComputedStyle(document.body).backgroundColor === expected,
      colour,
      { timeout: 5000 },
    );
  }
}
