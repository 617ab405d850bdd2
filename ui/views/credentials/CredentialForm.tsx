import { ArrowLeft, Eye, EyeOff, Save } from 'lucide-react';
import { useId, useRef } from 'react';
import type { FormEvent } from 'react';
import type { Credential } from './credentialStore';
import { useDialogFocus } from '../common/useDialogFocus';
import { IconButton } from './IconButton';

type EditableField = 'label' | 'url' | 'username' | 'password';

interface CredentialFormProps {
  credential: Credential;
  editing: boolean;
  busy: boolean;
  passwordVisible: boolean;
  onChange: (credential: Credential) => void;
  onTogglePassword: () => void;
  onBack: () => void;
  onSave: () => void;
}

export function CredentialForm({
  credential,
  editing,
  busy,
  passwordVisible,
  onChange,
  onTogglePassword,
  onBack,
  onSave,
}: CredentialFormProps) {
  const id = useId();
  const formRef = useRef<HTMLFormElement>(null);
  useDialogFocus(formRef, onBack);
  const bind = (field: EditableField) => ({
    id: `${id}-${field}`,
    className: 'creds-form__input',
    value: credential[field],
    onChange: (event: { target: { value: string } }) =>
      onChange({ ...credential, [field]: event.target.value }),
  });
  const submit = (event: FormEvent) => {
    event.preventDefault();
    onSave();
  };

  return (
    <form ref={formRef} className="creds-form" onSubmit={submit}>
      <div className="creds-form__header">
        <IconButton title="Back" Icon={ArrowLeft} onClick={onBack} />
        <h2 className="creds-form__title">{editing ? 'Edit credential' : 'New credential'}</h2>
      </div>

      <label className="creds-form__label" htmlFor={`${id}-label`}>
        Website or app
      </label>
      <input {...bind('label')} autoFocus autoComplete="off" placeholder="My dev app" />

      <label className="creds-form__label" htmlFor={`${id}-url`}>
        Website URL
      </label>
      <input {...bind('url')} inputMode="url" autoComplete="url" placeholder="example.com" />

      <label className="creds-form__label" htmlFor={`${id}-username`}>
        Username or email
      </label>
      <input {...bind('username')} autoComplete="username" placeholder="you@example.com" />

      <label className="creds-form__label" htmlFor={`${id}-password`}>
        Password
      </label>
      <div className="creds-form__password">
        <input
          {...bind('password')}
          type={passwordVisible ? 'text' : 'password'}
          autoComplete="current-password"
          placeholder="Password"
        />
        <IconButton
          title={passwordVisible ? 'Hide password' : 'Show password'}
          Icon={passwordVisible ? EyeOff : Eye}
          onClick={onTogglePassword}
        />
      </div>

      <button type="submit" className="creds-button creds-form__save" disabled={busy}>
        <Save size={16} aria-hidden="true" /> Save
      </button>
    </form>
  );
}
