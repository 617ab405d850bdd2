// What the desktop shell sets up with the desktop itself: the global shortcuts it grabs and
// whether the session starts Scrivlet. Only the shell has them.

import { invoke } from './shell';

export type ShortcutMode = 'sticky' | 'clipboard' | 'credentials';

/**
 * One global shortcut as the shell holds it. "taken" means another program holds the keys;
 * "off" means nothing grabs keys where the core runs.
 */
export interface GlobalShortcut {
  mode: ShortcutMode;
  accelerator: string;
  defaultAccelerator: string;
  state: 'bound' | 'taken' | 'off';
}

export function getGlobalShortcuts(): Promise<GlobalShortcut[]> {
  return invoke<GlobalShortcut[]>('shortcuts_get');
}

/** Saves and grabs new keys; resolves with all three shortcuts as they then stand. */
export function setGlobalShortcut(
  mode: ShortcutMode,
  accelerator: string,
): Promise<GlobalShortcut[]> {
  return invoke<GlobalShortcut[]>('shortcuts_set', { mode, accelerator });
}

/**
 * Lets go of the global shortcuts while the settings screen records a new combination, so
 * that the keys reach the page; `false` grabs them again.
 */
export async function pauseGlobalShortcuts(paused: boolean): Promise<void> {
  await invoke('shortcuts_pause', { paused });
}

/** Whether the session starts Scrivlet in the tray, read from the desktop's own record. */
export async function getStartAtLogin(): Promise<boolean> {
  return (await invoke<{ enabled: boolean }>('start_at_login_get')).enabled;
}

/** Resolves with the record as it stands after the change. */
export async function setStartAtLogin(enabled: boolean): Promise<boolean> {
  return (await invoke<{ enabled: boolean }>('start_at_login_set', { enabled })).enabled;
}
