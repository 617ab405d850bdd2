import { KeyRound, LoaderCircle, Plus } from 'lucide-react';
import { CredentialRow } from './CredentialRow';
import type { CopiedField } from './CredentialRow';
import type { CredentialSummary } from './credentialStore';

interface CredentialListProps {
  credentials: readonly CredentialSummary[];
  busy: boolean;
  onAdd: () => void;
  onOpen: (id: string) => void;
  onCopy: (id: string, field: CopiedField) => void;
  onDelete: (id: string) => void;
}

export function CredentialList({ credentials, busy, onAdd, ...rowActions }: CredentialListProps) {
  if (busy) {
    return (
      <p className="creds-loading">
        <LoaderCircle className="creds-loading__spinner" size={16} aria-hidden="true" /> Loading…
      </p>
    );
  }
  if (credentials.length === 0) {
    return (
      <div className="creds-empty">
        <KeyRound className="creds-empty__icon" size={28} aria-hidden="true" />
        <p className="creds-empty__title">No credentials yet</p>
        <p className="creds-empty__hint">Add a website or dev app login.</p>
        <button type="button" className="creds-button" onClick={onAdd}>
          <Plus size={16} aria-hidden="true" /> Add credential
        </button>
      </div>
    );
  }
  return (
    <ul className="creds-list">
      {credentials.map((credential) => (
        <CredentialRow key={credential.id} credential={credential} {...rowActions} />
      ))}
    </ul>
  );
}
