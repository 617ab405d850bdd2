// What the desktop session lets the shell do. On some Wayland desktops copies reach
// Scrivlet only while its window is focused, and no program may grab keys for the desktop.

import { invoke, isDesktopShell } from './shell';

export interface ShellCapabilities {
  /** Each new owner of the clipboard is announced. */
  announcesChanges: boolean;
  /** Copies made in other applications are seen while Scrivlet is not focused. */
  capturesUnfocused: boolean;
  /** The three shortcuts work whichever window is focused. */
  globalShortcuts: boolean;
}

/** Undefined outside the shell, or when the shell cannot say. */
export async function shellCapabilities(): Promise<ShellCapabilities | undefined> {
  if (!isDesktopShell()) return undefined;
  return invoke<ShellCapabilities>('shell.capabilities').catch(() => undefined);
}
