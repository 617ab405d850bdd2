// The core's credential vault in the system keyring; only the desktop shell has it.

import { invoke } from './shell';

/** One saved login; the vault and the page's own storage keep the same six fields. */
export interface Credential {
  id: string;
  label: string;
  url: string;
  username: string;
  password: string;
  updatedAt: string;
}

export type CredentialSummary = Omit<Credential, 'password'>;

export function listVaultCredentials(): Promise<CredentialSummary[]> {
  return invoke<CredentialSummary[]>('credentials_list');
}

export function getVaultCredential(id: string): Promise<Credential> {
  return invoke<Credential>('credential_get', { id });
}

export function saveVaultCredential(credential: Credential): Promise<CredentialSummary> {
  return invoke<CredentialSummary>('credential_save', { credential });
}

export async function deleteVaultCredential(id: string): Promise<void> {
  await invoke('credential_delete', { id });
}
