// Window changes go through the core; outside the shell there is no window to change.

import { invoke, isDesktopShell } from './shell';

async function windowCommand(name: string, args?: Record<string, unknown>): Promise<void> {
  if (isDesktopShell()) await invoke(name, args);
}

export function setStickyMode(enabled: boolean): Promise<void> {
  return windowCommand('set_sticky_mode', { enabled });
}

export function dismissAfterCopy(): Promise<void> {
  return windowCommand('dismiss_after_copy');
}

/**
 * Types the paste keystroke into the window the focus went back to after a copy. False when
 * that is not possible here (the text stays on the clipboard); undefined outside the shell.
 */
export async function pasteIntoPrevious(): Promise<boolean | undefined> {
  if (!isDesktopShell()) return undefined;
  return (await invoke('window.pasteIntoPrevious')) === true;
}

export function hideScrivlet(): Promise<void> {
  return windowCommand('hide_scrivlet');
}

export function showScrivlet(): Promise<void> {
  return windowCommand('show_scrivlet');
}

/** Whether closing the window leaves Scrivlet in the tray (true) or quits it. */
export function setMinimizeToTray(enabled: boolean): Promise<void> {
  return windowCommand('set_minimize_to_tray', { enabled });
}

/** Asked only inside the shell, where a second press of a shortcut may hide the window. */
export async function isWindowVisible(): Promise<boolean> {
  return (await invoke('window.isVisible')) === true;
}
