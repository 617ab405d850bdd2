// The credentials panel's stores: the system keyring's vault inside the desktop shell,
// the page's local storage when the page runs standalone in a browser.

import {
  deleteVaultCredential,
  getVaultCredential,
  listVaultCredentials,
  saveVaultCredential,
} from '../../bridge';
import type { Credential, CredentialSummary } from '../../bridge';

export type { Credential, CredentialSummary };

export const CREDENTIALS_KEY = 'scrivlet:credentials:v1';

export const LOGINS_LEFT_IN_PAGE =
  "Saved logins are still in this page's storage: the system keyring could not be reached.";

export interface CredentialStore {
  list(): Promise<CredentialSummary[]>;
  get(id: string): Promise<Credential>;
  save(credential: Credential): Promise<CredentialSummary>;
  delete(id: string): Promise<void>;
  /**
   * Moves the logins kept in the page's storage into this store; never fails, and resolves
   * with a notice when some had to stay there.
   */
  moveLocalLogins?(): Promise<string | null>;
}

// Reading the page's storage throws where the page may not use it.
type PageStorage = () => Storage | null;

const FIELDS = ['id', 'label', 'url', 'username', 'password', 'updatedAt'] as const;

function isCredential(value: unknown): value is Credential {
  if (typeof value !== 'object' || value === null) return false;
  const record = value as Record<string, unknown>;
  return FIELDS.every((field) => typeof record[field] === 'string');
}

export function summaryOf({ id, label, url, username, updatedAt }: Credential): CredentialSummary {
  return { id, label, url, username, updatedAt };
}

export function newBlankCredential(): Credential {
  return {
    id: crypto.randomUUID(),
    label: '',
    url: '',
    username: '',
    password: '',
    updatedAt: new Date().toISOString(),
  };
}

function readLocalEntries(pageStorage: PageStorage): unknown[] {
  try {
    const parsed: unknown = JSON.parse(pageStorage()?.getItem(CREDENTIALS_KEY) ?? '[]');
    return Array.isArray(parsed) ? parsed : [];
  } catch {
    return [];
  }
}

/**
 * Entries that are not complete credentials are hidden from the panel but written back
 * untouched, so that a save never erases what another version of the page stored.
 */
export function createLocalCredentialStore(
  pageStorage: PageStorage = () => localStorage,
): CredentialStore {
  const readEntries = () => readLocalEntries(pageStorage);
  const writeEntries = (entries: unknown[]): void => {
    // Claiming a save that did not happen would lose the login the user just typed.
    try {
      const storage = pageStorage();
      if (!storage) throw new Error('no storage');
      storage.setItem(CREDENTIALS_KEY, JSON.stringify(entries));
    } catch {
      throw new Error('Unable to save credentials in local storage.');
    }
  };
  const records = (): Credential[] => readEntries().filter(isCredential);
  const hasId = (id: string) => (entry: unknown) => isCredential(entry) && entry.id === id;

  return {
    async list() {
      return records().map(summaryOf);
    },
    async get(id) {
      const found = records().find((record) => record.id === id);
      if (!found) throw new Error('Credential not found.');
      return found;
    },
    async save({ id, label, url, username, password, updatedAt }) {
      const record: Credential = { id, label, url, username, password, updatedAt };
      const entries = readEntries();
      const index = entries.findIndex(hasId(id));
      if (index < 0) entries.push(record);
      else entries[index] = record;
      writeEntries(entries);
      return summaryOf(record);
    },
    async delete(id) {
      const entries = readEntries();
      const remaining = entries.filter((entry) => !hasId(id)(entry));
      if (remaining.length < entries.length) writeEntries(remaining);
    },
  };
}

/**
 * Each complete record in the page's storage is saved into the vault and then leaves the
 * page; a record the vault did not take stays, and so does an entry that is no record.
 */
async function moveLocalLoginsToVault(pageStorage: PageStorage): Promise<string | null> {
  const entries = readLocalEntries(pageStorage);
  if (entries.length === 0) return null;
  const staying: unknown[] = [];
  for (const entry of entries) {
    if (!isCredential(entry)) staying.push(entry);
    else await saveVaultCredential(entry).catch(() => staying.push(entry));
  }
  if (staying.length < entries.length) {
    try {
      const storage = pageStorage();
      if (staying.length === 0) storage?.removeItem(CREDENTIALS_KEY);
      else storage?.setItem(CREDENTIALS_KEY, JSON.stringify(staying));
    } catch {
      // Storage that refuses the change keeps its copies, which a later move saves again.
    }
  }
  return staying.some(isCredential) ? LOGINS_LEFT_IN_PAGE : null;
}

/** The core rejects with its message itself, which the panel shows as it is. */
export function createVaultCredentialStore(
  pageStorage: PageStorage = () => localStorage,
): CredentialStore {
  return {
    list: listVaultCredentials,
    get: getVaultCredential,
    save: saveVaultCredential,
    delete: deleteVaultCredential,
    moveLocalLogins: () => moveLocalLoginsToVault(pageStorage),
  };
}
