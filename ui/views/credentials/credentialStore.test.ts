// @vitest-environment jsdom
import { afterEach, describe, expect, it } from 'vitest';
import { CREDENTIALS_KEY, createLocalCredentialStore } from './credentialStore';
import type { Credential } from './credentialStore';

function credential(id: string, updatedAt = '2024-05-01T00:00:00.000Z'): Credential {
  return { id, label: `Site ${id}`, url: '', username: '', password: `secret ${id}`, updatedAt };
}

const stored = (): unknown => JSON.parse(localStorage.getItem(CREDENTIALS_KEY) ?? 'null');

afterEach(() => localStorage.clear());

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
