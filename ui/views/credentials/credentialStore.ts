// The credentials panel keeps its logins in the page's local storage, in every environment.

export const CREDENTIALS_KEY = 'scrivlet:credentials:v1';

export interface Credential {
  id: string;
  label: string;
  url: string;
  username: string;
  password: string;
  updatedAt: string;
}

export type CredentialSummary = Omit<Credential, 'password'>;

export interface CredentialStore {
  list(): Promise<CredentialSummary[]>;
  get(id: string): Promise<Credential>;
  save(credential: Credential): Promise<CredentialSummary>;
  delete(id: string): Promise<void>;
}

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

/**
 * Entries that are not complete credentials are hidden from the panel but written back
 * untouched, so that a save never erases what another version of the page stored.
 */
export function createLocalCredentialStore(
  // Reading the page's storage throws where the page may not use it.
  pageStorage: () => Storage | null = () => localStorage,
): CredentialStore {
  const readEntries = (): unknown[] => {
    try {
      const parsed: unknown = JSON.parse(pageStorage()?.getItem(CREDENTIALS_KEY) ?? '[]');
      return Array.isArray(parsed) ? parsed : [];
    } catch {
      return [];
    }
  };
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
