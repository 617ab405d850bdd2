// @vitest-environment jsdom
import { cleanup, render, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { installTestShell, removeTestShell } from '../../testing/testShell';
import { CredentialsPanel } from './CredentialsPanel';
import {
  CREDENTIALS_KEY,
  LOGINS_LEFT_IN_PAGE,
  createLocalCredentialStore,
  summaryOf,
} from './credentialStore';
import type { Credential } from './credentialStore';
import type { ClipboardMonitor } from '../../model';

function credential(fields: Partial<Credential> & Pick<Credential, 'id' | 'label'>): Credential {
  return {
    url: '',
    username: '',
    password: 'pw',
    updatedAt: '2024-05-01T00:00:00.000Z',
    ...fields,
  };
}

function storeRecords(records: Credential[]): void {
  localStorage.setItem(CREDENTIALS_KEY, JSON.stringify(records));
}

const stored = (): Credential[] =>
  JSON.parse(localStorage.getItem(CREDENTIALS_KEY) ?? '[]') as Credential[];

const SECRET_COPY = { secret: true, clearAfterSeconds: 12 };

async function renderPanel() {
  const monitor = {
    write: vi.fn<ClipboardMonitor['write']>().mockResolvedValue(undefined),
  };
  const user = userEvent.setup();
  render(<CredentialsPanel onClose={() => undefined} monitor={monitor} secretCopy={SECRET_COPY} />);
  await waitFor(() => expect(screen.queryByText('Loading…')).toBeNull());
  return { monitor, user };
}

// The toolbar's button; the empty state offers a second one.
const toolbarAddButton = () =>
  screen.getAllByRole('button', { name: 'Add credential' })[0] as HTMLElement;

const notice = () => screen.getByRole('status');
const rowLabels = () =>
  screen.queryAllByRole('listitem').map((row) => row.querySelector('strong')?.textContent);

afterEach(() => {
  cleanup();
  localStorage.clear();
});

describe('CredentialsPanel', () => {
  it('saves a new login trimmed, closes the form and lists it at the bottom', async () => {
    storeRecords([credential({ id: 'a', label: 'Older' })]);
    const { user } = await renderPanel();

    await user.click(screen.getByRole('button', { name: 'Add credential' }));
    expect(screen.getByRole('heading', { name: 'New credential' })).toBeTruthy();
    await user.type(screen.getByLabelText('Website or app'), '  Dev app ');
    await user.type(screen.getByLabelText('Website URL'), ' dev.example.com/login ');
    await user.type(screen.getByLabelText('Password'), ' pass ');
    await user.click(screen.getByRole('button', { name: 'Save' }));

    expect(await screen.findByText('Credential saved.')).toBeTruthy();
    expect(screen.queryByRole('textbox', { name: 'Website or app' })).toBeNull();
    expect(rowLabels()).toEqual(['Older', 'Dev app']);
    expect(screen.getByText('dev.example.com')).toBeTruthy();
    expect(stored()[1]).toMatchObject({
      label: 'Dev app',
      url: 'dev.example.com/login',
      password: ' pass ',
    });
  });

  it.each([
    ['a label of blanks', '   ', 'pw'],
    ['an empty password', 'Site', ''],
  ])('refuses %s and saves nothing', async (_, label, password) => {
    const { user } = await renderPanel();
    await user.click(toolbarAddButton());
    await user.type(screen.getByLabelText('Website or app'), label);
    if (password) await user.type(screen.getByLabelText('Password'), password);

    await user.click(screen.getByRole('button', { name: 'Save' }));

    expect(notice().textContent).toBe('Add a name and password.');
    expect(localStorage.getItem(CREDENTIALS_KEY)).toBeNull();
  });

  it('keeps an edited login in its place, which is store order rather than update time', async () => {
    storeRecords([
      credential({ id: 'a', label: 'First', updatedAt: '2024-05-02T00:00:00.000Z' }),
      credential({ id: 'b', label: 'Second', updatedAt: '2024-05-03T00:00:00.000Z' }),
      credential({ id: 'c', label: 'Third', updatedAt: '2024-05-01T00:00:00.000Z' }),
    ]);
    const { user } = await renderPanel();
    expect(rowLabels()).toEqual(['First', 'Second', 'Third']);

    await user.click(screen.getByRole('button', { name: /^First/ }));
    expect(screen.getByRole('heading', { name: 'Edit credential' })).toBeTruthy();
    const label = screen.getByLabelText('Website or app');
    await user.clear(label);
    await user.type(label, 'Renamed');
    await user.click(screen.getByRole('button', { name: 'Save' }));

    await screen.findByText('Credential saved.');
    expect(rowLabels()).toEqual(['Renamed', 'Second', 'Third']);
  });

  it.each([
    ['password', 'Copy password', 'Password copied. Not added to history.', 's3cret', SECRET_COPY],
    [
      'username',
      'Copy username',
      'Username copied. Not added to history.',
      'me@example.com',
      undefined,
    ],
  ])(
    'copies the %s through the monitor without recording it',
    async (_, button, text, value, options) => {
      storeRecords([
        credential({ id: 'a', label: 'Site', username: 'me@example.com', password: 's3cret' }),
      ]);
      const { monitor, user } = await renderPanel();

      await user.click(screen.getByRole('button', { name: button }));

      expect(await screen.findByText(text)).toBeTruthy();
      expect(monitor.write).toHaveBeenCalledExactlyOnceWith(value, options);
    },
  );

  it('says so when the password to copy is empty', async () => {
    storeRecords([credential({ id: 'a', label: 'Imported', password: '' })]);
    const { monitor, user } = await renderPanel();
    expect(screen.queryByRole('button', { name: 'Copy username' })).toBeNull();
    expect(screen.getByText('Saved login')).toBeTruthy();

    await user.click(screen.getByRole('button', { name: 'Copy password' }));

    expect(await screen.findByText('No password saved.')).toBeTruthy();
    expect(monitor.write).not.toHaveBeenCalled();
  });

  it('deletes at once, without confirmation', async () => {
    storeRecords([credential({ id: 'a', label: 'Keep' }), credential({ id: 'b', label: 'Drop' })]);
    const { user } = await renderPanel();

    await user.click(screen.getByRole('button', { name: 'Delete Drop' }));

    expect(await screen.findByText('Credential deleted.')).toBeTruthy();
    expect(rowLabels()).toEqual(['Keep']);
    expect(stored().map(({ id }) => id)).toEqual(['a']);
  });

  it('shows the empty state for unreadable storage, then replaces it with the first save', async () => {
    localStorage.setItem(CREDENTIALS_KEY, '{oops');
    const { user } = await renderPanel();
    expect(screen.getByText('No credentials yet')).toBeTruthy();

    const emptyState = screen.getByText('No credentials yet').parentElement as HTMLElement;
    await user.click(within(emptyState).getByRole('button', { name: 'Add credential' }));
    await user.type(screen.getByLabelText('Website or app'), 'Site');
    await user.type(screen.getByLabelText('Password'), 'pw');
    await user.click(screen.getByRole('button', { name: 'Save' }));

    await screen.findByText('Credential saved.');
    expect(stored()).toEqual([expect.objectContaining({ label: 'Site', password: 'pw' })]);
  });
});

describe('CredentialsPanel notices', () => {
  it('shows a failed save in the error style and keeps the form open', async () => {
    const refusing = createLocalCredentialStore(() => null);
    const user = userEvent.setup();
    render(
      <CredentialsPanel
        onClose={() => undefined}
        monitor={{ write: vi.fn() }}
        secretCopy={SECRET_COPY}
        store={refusing}
      />,
    );
    await waitFor(() => expect(screen.queryByText('Loading…')).toBeNull());
    await user.click(toolbarAddButton());
    await user.type(screen.getByLabelText('Website or app'), 'Site');
    await user.type(screen.getByLabelText('Password'), 'pw');

    await user.click(screen.getByRole('button', { name: 'Save' }));

    expect(notice().textContent).toBe('Unable to save credentials in local storage.');
    expect(notice().className).toContain('creds-notice--error');
    expect(screen.getByLabelText('Website or app')).toBeTruthy();
  });

  it('shows a login removed meanwhile as not found, in the normal style', async () => {
    storeRecords([credential({ id: 'a', label: 'Gone' })]);
    const { user } = await renderPanel();
    localStorage.clear();

    await user.click(screen.getByRole('button', { name: /^Gone/ }));

    expect(notice().textContent).toBe('Credential not found.');
    expect(notice().className).not.toContain('creds-notice--error');
  });
});

describe('CredentialsPanel in the desktop shell', () => {
  afterEach(removeTestShell);

  /** A vault in the test shell whose commands named in `refused` fail with `message`. */
  function installVault(refused: string[] = [], message = '') {
    const vault: Credential[] = [];
    installTestShell(({ name, args }) => {
      if (refused.includes(name)) throw message;
      if (name === 'credentials_list') return vault.map(summaryOf);
      if (name !== 'credential_save') return null;
      vault.push(args.credential as Credential);
      return summaryOf(args.credential as Credential);
    });
  }

  it.each([
    ['takes them', [], ['Older'], null, 'Credentials stay local and never sync.'],
    [
      'cannot be reached',
      ['credential_save', 'credentials_list'],
      [],
      [credential({ id: 'a', label: 'Older' })],
      LOGINS_LEFT_IN_PAGE,
    ],
  ])("moves the page's logins into the vault when it %s", async (_, refused, rows, left, shown) => {
    storeRecords([credential({ id: 'a', label: 'Older' })]);
    installVault(refused, 'Unable to access credentials in the system keyring');
    await renderPanel();

    expect(rowLabels()).toEqual(rows);
    expect(JSON.parse(localStorage.getItem(CREDENTIALS_KEY) ?? 'null')).toEqual(left);
    expect(notice().textContent).toBe(shown);
  });

  it("shows the vault's refusal in the error style and keeps the form open", async () => {
    installVault(['credential_save'], 'Unable to save credentials in the system keyring');
    const { user } = await renderPanel();
    await user.click(toolbarAddButton());
    await user.type(screen.getByLabelText('Website or app'), 'Site');
    await user.type(screen.getByLabelText('Password'), 'pw');

    await user.click(screen.getByRole('button', { name: 'Save' }));

    expect(notice().textContent).toBe('Unable to save credentials in the system keyring');
    expect(notice().className).toContain('creds-notice--error');
    expect(screen.getByLabelText('Website or app')).toBeTruthy();
  });
});
