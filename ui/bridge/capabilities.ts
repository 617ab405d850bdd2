// What the desktop session lets the shell do. On some Wayland desktops copies reach
// Scrivlet only while its window is focused, and no program may grab keys for the desktop.

import { invoke } from './shell';

export interface ShellCapabilities {
  /** Each new owner of the clipboard is announced. */
  announcesChanges: boolean;
  /** Copies made in other applications are seen while Scrivlet is not focused. */
  capturesUnfocused: boolean;
  /** The three shortcuts work whichever window is focused. */
  globalShortcuts: boolean;
}

/**
 * Sent once the desktop has said which shortcuts it binds for Scrivlet (through its portal),
 * which may come after the page has asked.
 */
export const SHORTCUTS_CHANGED = 'scrivlet://shortcuts-changed';

// They hold for the shell's life, but for the shortcuts: asked once per shell, and again
// (`fresh`) after SHORTCUTS_CHANGED.
const answers = new WeakMap<object, Promise<ShellCapabilities | undefined>>();

/** Undefined outside the shell, or when the shell cannot say. */
export function shellCapabilities(fresh = false): Promise<ShellCapabilities | undefined> {
  const shell = typeof window === 'undefined' ? undefined : window.__SCRIVLET__;
  if (shell === undefined) return Promise.resolve(undefined);
  let answer = fresh ? undefined : answers.get(shell);
  if (answer === undefined) {
    answer = invoke<ShellCapabilities>('shell.capabilities').catch(() => undefined);
    answers.set(shell, answer);
  }
  return answer;
}
