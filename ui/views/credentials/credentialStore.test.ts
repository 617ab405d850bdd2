// @vitest-environment jsdom
import { afterEach, describe, expect, it } from 'vitest';
import { installTestShell, removeTestShell } from '../../testing/testShell';
import {
  CREDENTIALS_KEY,
  LOGINS_LEFT_IN_PAGE,
  createLocalCredentialStore,
  createVaultCredentialStore,
  summaryOf,
} from './credentialStore';
import type { Credential } from './credentialStore';

function credential(id: string, updatedAt = '2024-05-01T00:00:00.000Z'): Credential {
  return { id, label: `Site ${id}`, url: '', username: '', password: `secret ${id}`, updatedAt };
}

const stored = (): unknown => JSON.parse(localStorage.getItem(CREDENTIALS_KEY) ?? 'null');

afterEach(() => {
  localStorage.clear();
  removeTestShell();
});

describe('local credential store', () => {
  it.each([
    ['a missing key', null],
    ['text that is not JSON', '[{"id":'],
    ['JSON that is not an array', '{"id":"a"}'],
    ['JSON null', 'null'],
  ])('lists nothing for %s', async (_, text) => {
    if (text !== null) localStorage.setItem(CREDENTIALS_KEY, text);
    await expect(createLocalCredentialStore().list()).resolves.toEqual([]);
  });

  it('lists summaries without passwords in store order, not by update time', async () => {
    const store = createLocalCredentialStore();
    await store.save(credential('a', '2024-05-02T00:00:00.000Z'));
    await store.save(credential('b', '2024-05-03T00:00:00.000Z'));
    await store.save(credential('c', '2024-05-01T00:00:00.000Z'));

    const list = await store.list();

    expect(list.map(({ id }) => id)).toEqual(['a', 'b', 'c']);
    expect(list.every((summary) => !('password' in summary))).toBe(true);
    await expect(store.get('b')).resolves.toEqual(credential('b', '2024-05-03T00:00:00.000Z'));
  });

  it('replaces a saved record in place and appends a new one', async () => {
    const store = createLocalCredentialStore();
    await store.save(credential('a'));
    await store.save(credential('b'));

    await store.save({ ...credential('a'), label: 'Renamed' });
    await store.save(credential('c'));

    expect(stored()).toEqual([
      { ...credential('a'), label: 'Renamed' },
      credential('b'),
      credential('c'),
    ]);
  });

  it('replaces text that is not JSON with the saved record alone', async () => {
    localStorage.setItem(CREDENTIALS_KEY, 'not json');
    await createLocalCredentialStore().save(credential('a'));
    expect(stored()).toEqual([credential('a')]);
  });

  it('hides incomplete entries but keeps them through a save and a delete', async () => {
    const foreign = { id: 'x', label: 'No password field' };
    localStorage.setItem(CREDENTIALS_KEY, JSON.stringify([foreign, credential('a')]));
    const store = createLocalCredentialStore();

    await expect(store.get('x')).rejects.toThrow('Credential not found.');
    await store.save(credential('b'));
    await store.delete('a');

    expect(stored()).toEqual([foreign, credential('b')]);
  });

  it('fails to get an unknown id and deletes one without failing', async () => {
    const store = createLocalCredentialStore();
    await store.save(credential('a'));
    await expect(store.get('nope')).rejects.toThrow('Credential not found.');
    await expect(store.delete('nope')).resolves.toBeUndefined();
    expect(stored()).toEqual([credential('a')]);
  });

  it('reports a save that local storage refused instead of claiming it', async () => {
    const store = createLocalCredentialStore(() => null);
    await expect(store.save(credential('a'))).rejects.toThrow(
      'Unable to save credentials in local storage.',
    );
    await expect(store.list()).resolves.toEqual([]);
  });
});

describe('vault credential store', () => {
  it('runs each operation as its vault command and hands back its answer', async () => {
    const answers: Record<string, unknown> = {
      credentials_list: [summaryOf(credential('a'))],
      credential_get: credential('a'),
      credential_save: summaryOf(credential('a')),
    };
    const calls = installTestShell(({ name }) => answers[name] ?? null);
    const store = createVaultCredentialStore();

    await expect(store.list()).resolves.toEqual([summaryOf(credential('a'))]);
    await expect(store.get('a')).resolves.toEqual(credential('a'));
    await expect(store.save(credential('a'))).resolves.toEqual(summaryOf(credential('a')));
    await expect(store.delete('a')).resolves.toBeUndefined();

    expect(calls).toEqual([
      { name: 'credentials_list', args: {} },
      { name: 'credential_get', args: { id: 'a' } },
      { name: 'credential_save', args: { credential: credential('a') } },
      { name: 'credential_delete', args: { id: 'a' } },
    ]);
    expect(localStorage.getItem(CREDENTIALS_KEY)).toBeNull();
  });

  it("fails with the core's message itself", async () => {
    installTestShell(() => {
      throw 'Credential was not found';
    });
    await expect(createVaultCredentialStore().get('a')).rejects.toBe('Credential was not found');
  });

  const [a, b] = [credential('a'), credential('b')];
  const foreign = { id: 'x', label: 'No password field' };
  // case, stored entries, ids the vault refuses, records in the vault, entries left, notice
  const moves: [string, unknown[], string[], Credential[], unknown[] | null, string | null][] = [
    ['a vault that takes every record', [a, b], [], [a, b], null, null],
    ['an unreachable vault', [a, b], ['a', 'b'], [], [a, b], LOGINS_LEFT_IN_PAGE],
    ['a vault refusing one record', [a, b], ['a'], [b], [a], LOGINS_LEFT_IN_PAGE],
    ['a vault, past an entry that is no record', [foreign, a], [], [a], [foreign], null],
  ];
  it.each(moves)(
    "moving the page's logins into %s",
    async (_, entries, refused, inVault, left, notice) => {
      localStorage.setItem(CREDENTIALS_KEY, JSON.stringify(entries));
      const vault: unknown[] = [];
      installTestShell(({ args: { credential } }) => {
        if (refused.includes((credential as Credential).id)) {
          throw 'Unable to save credentials in the system keyring';
        }
        vault.push(credential);
        return null;
      });

      await expect(createVaultCredentialStore().moveLocalLogins?.()).resolves.toBe(notice);

      expect(vault).toEqual(inVault);
      expect(stored()).toEqual(left);
    },
  );

  it('moves nothing when the page holds no logins', async () => {
    const calls = installTestShell();
    await expect(createVaultCredentialStore().moveLocalLogins?.()).resolves.toBeNull();
    expect(calls).toEqual([]);
  });
});
