import { describe, expect } from 'vitest';
import { test } from './fixtures';

describe('credentials', () => {
  test('a credential is added, edited, copied and deleted', async ({ shell, credentials }) => {
    await shell.page.context().grantPermissions(['clipboard-read', 'clipboard-write']);
    await shell.tab('Creds').click();
    await credentials.panel.getByText('No credentials yet').waitFor();

    await credentials.panel.getByRole('button', { name: 'Add credential' }).first().click();
    await credentials.save({
      label: 'Dev app',
      url: 'dev.example.com',
      username: 'ana@example.com',
      password: 'first-secret',
    });
    await credentials.waitForNotice('Credential saved.');
    const row = credentials.row('Dev app');
    expect(await row.textContent()).toContain('ana@example.com');
    expect(await row.textContent()).toContain('dev.example.com');

    await row.getByRole('button', { name: /^Dev app / }).click();
    await credentials.panel.getByRole('heading', { name: 'Edit credential' }).waitFor();
    expect(await credentials.panel.getByLabel('Password', { exact: true }).inputValue()).toBe(
      'first-secret',
    );
    await credentials.save({
      label: 'Staging app',
      url: 'https://staging.example.com/login',
      username: 'ana@example.com',
      password: 'second-secret',
    });
    await credentials.waitForNotice('Credential saved.');
    expect(await credentials.rows.count()).toBe(1);
    const edited = credentials.row('Staging app');
    expect(await edited.textContent()).toContain('staging.example.com');

    await edited.getByRole('button', { name: 'Copy password' }).click();
    await credentials.waitForNotice('Password copied. Not added to history.');
    expect(await shell.page.evaluate(() => navigator.clipboard.readText())).toBe('second-secret');

    await edited.getByRole('button', { name: 'Delete Staging app' }).click();
    await credentials.waitForNotice('Credential deleted.');
    expect(await credentials.rows.count()).toBe(0);
  });
});
