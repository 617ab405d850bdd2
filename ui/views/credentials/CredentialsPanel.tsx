import { KeyRound, LayoutDashboard, Plus } from 'lucide-react';
import { useCallback, useEffect, useState } from 'react';
import { dismissAfterCopy, isDesktopShell } from '../../bridge';
import type { WriteTextOptions } from '../../bridge';
import type { ClipboardMonitor } from '../../model';
import { CredentialForm } from './CredentialForm';
import { CredentialList } from './CredentialList';
import { IconButton } from './IconButton';
import type { CopiedField } from './CredentialRow';
import {
  createLocalCredentialStore,
  createVaultCredentialStore,
  newBlankCredential,
} from './credentialStore';
import type { Credential, CredentialStore, CredentialSummary } from './credentialStore';

export interface CredentialsPanelProps {
  onClose: () => void;
  /** The interface's one clipboard monitor, whose own writes stay out of the history. */
  monitor: Pick<ClipboardMonitor, 'write'>;
  /** How a password is written: marked as a secret, and cleared after a while. */
  secretCopy: WriteTextOptions;
  store?: CredentialStore;
}

const localCredentialStore = createLocalCredentialStore();
const vaultCredentialStore = createVaultCredentialStore();

const FIELD_NAMES: Readonly<Record<CopiedField, string>> = {
  username: 'Username',
  password: 'Password',
};

function messageOf(failure: unknown): string {
  return failure instanceof Error ? failure.message : String(failure);
}

export function isErrorNotice(notice: string): boolean {
  const text = notice.toLowerCase();
  return text.includes('unable') || text.includes('invalid');
}

export function CredentialsPanel({
  onClose,
  monitor,
  secretCopy,
  store = isDesktopShell() ? vaultCredentialStore : localCredentialStore,
}: CredentialsPanelProps) {
  const [credentials, setCredentials] = useState<CredentialSummary[]>([]);
  const [form, setForm] = useState<Credential | null>(null);
  const [passwordVisible, setPasswordVisible] = useState(false);
  const [busy, setBusy] = useState(true);
  const [notice, setNotice] = useState<string | null>(null);

  // Busy starts set, so the first load needs no update before its answer. Logins left in
  // the page's storage are moved again on every load until they all reach the store.
  const load = useCallback(
    () =>
      (store.moveLocalLogins?.() ?? Promise.resolve(null))
        .then((leftBehind) =>
          store.list().then(
            (list) => {
              setCredentials(list);
              setNotice(leftBehind);
            },
            (failure: unknown) => setNotice(leftBehind ?? messageOf(failure)),
          ),
        )
        .finally(() => setBusy(false)),
    [store],
  );

  useEffect(() => {
    void load();
  }, [load]);

  const refresh = () => {
    setBusy(true);
    return load();
  };

  const openNew = () => {
    setForm(newBlankCredential());
    setNotice(null);
  };

  const openForEditing = async (id: string) => {
    setBusy(true);
    try {
      setForm(await store.get(id));
      setPasswordVisible(false);
      setNotice(null);
    } catch (failure) {
      setNotice(messageOf(failure));
    } finally {
      setBusy(false);
    }
  };

  const closeForm = () => {
    setForm(null);
    setPasswordVisible(false);
    setNotice(null);
  };

  const save = async () => {
    if (!form) return;
    if (form.label.trim() === '' || form.password === '') {
      setNotice('Add a name and password.');
      return;
    }
    setBusy(true);
    try {
      await store.save({
        id: form.id,
        label: form.label.trim(),
        url: form.url.trim(),
        username: form.username.trim(),
        password: form.password,
        updatedAt: new Date().toISOString(),
      });
    } catch (failure) {
      setNotice(messageOf(failure));
      setBusy(false);
      return;
    }
    setForm(null);
    setPasswordVisible(false);
    await refresh();
    setNotice('Credential saved.');
  };

  const copy = async (id: string, field: CopiedField) => {
    try {
      const value = (await store.get(id))[field];
      if (value === '') {
        setNotice(`No ${field} saved.`);
        return;
      }
      await monitor.write(value, field === 'password' ? secretCopy : undefined);
      await dismissAfterCopy();
      setNotice(`${FIELD_NAMES[field]} copied. Not added to history.`);
    } catch (failure) {
      setNotice(messageOf(failure));
    }
  };

  const remove = async (id: string) => {
    setBusy(true);
    try {
      await store.delete(id);
    } catch (failure) {
      setNotice(messageOf(failure));
      setBusy(false);
      return;
    }
    await refresh();
    setNotice('Credential deleted.');
  };

  const shownNotice = notice ?? 'Credentials stay local and never sync.';
  return (
    <section className="creds" aria-label="Credentials">
      <header className="creds-toolbar">
        <KeyRound className="creds-toolbar__icon" size={20} aria-hidden="true" />
        <div className="creds-toolbar__titles">
          <h1 className="creds-toolbar__title">Creds</h1>
          <p className="creds-toolbar__subtitle">Saved locally</p>
        </div>
        {!form && <IconButton title="Add credential" Icon={Plus} onClick={openNew} />}
        <IconButton title="Open dashboard" Icon={LayoutDashboard} onClick={onClose} />
      </header>

      <div className="creds-content">
        {form ? (
          <CredentialForm
            credential={form}
            editing={credentials.some(({ id }) => id === form.id)}
            busy={busy}
            passwordVisible={passwordVisible}
            onChange={setForm}
            onTogglePassword={() => setPasswordVisible((visible) => !visible)}
            onBack={closeForm}
            onSave={() => void save()}
          />
        ) : (
          <CredentialList
            credentials={credentials}
            busy={busy}
            onAdd={openNew}
            onOpen={(id) => void openForEditing(id)}
            onCopy={(id, field) => void copy(id, field)}
            onDelete={(id) => void remove(id)}
          />
        )}
      </div>

      <p
        className={isErrorNotice(shownNotice) ? 'creds-notice creds-notice--error' : 'creds-notice'}
        role="status"
      >
        {shownNotice}
      </p>
    </section>
  );
}
