import { Copy, KeyRound, Trash2, UserRound } from 'lucide-react';
import { credentialHost } from './credentialHost';
import { IconButton } from './IconButton';
import type { CredentialSummary } from './credentialStore';

export type CopiedField = 'username' | 'password';

interface CredentialRowProps {
  credential: CredentialSummary;
  onOpen: (id: string) => void;
  onCopy: (id: string, field: CopiedField) => void;
  onDelete: (id: string) => void;
}

export function CredentialRow({ credential, onOpen, onCopy, onDelete }: CredentialRowProps) {
  const { id, label, url, username } = credential;
  const host = credentialHost(url);
  return (
    <li className="creds-row">
      <button type="button" className="creds-row__main" onClick={() => onOpen(id)}>
        <KeyRound className="creds-row__icon" size={16} aria-hidden="true" />
        <span className="creds-row__text">
          <strong className="creds-row__label">{label}</strong>
          <span className="creds-row__detail">{username || host || 'Saved login'}</span>
          {username && url && <em className="creds-row__host">{host}</em>}
        </span>
      </button>
      <div className="creds-row__actions">
        {username && (
          <IconButton
            title="Copy username"
            Icon={UserRound}
            onClick={() => onCopy(id, 'username')}
          />
        )}
        <IconButton title="Copy password" Icon={Copy} onClick={() => onCopy(id, 'password')} />
        <IconButton
          title="Delete credential"
          accessibleName={`Delete ${label}`}
          Icon={Trash2}
          onClick={() => onDelete(id)}
          danger
        />
      </div>
    </li>
  );
}
