// The global shortcuts as the shell holds them, shared by the hints and the settings screen:
// read from the shell once, and again after each change here or by the desktop. Outside the
// shell, the defaults.

import { useEffect } from 'react';
import { useStore } from 'zustand';
import { createStore } from 'zustand/vanilla';
import {
  getGlobalShortcuts,
  isDesktopShell,
  listen,
  SHORTCUTS_CHANGED,
  setGlobalShortcut,
} from '../../bridge';
import type { GlobalShortcut, ShortcutMode } from '../../bridge';
import { defaultGlobalShortcuts } from './shortcuts';
import type { GlobalShortcutKeys } from './shortcuts';

const MODES: readonly ShortcutMode[] = ['sticky', 'clipboard', 'credentials'];

function defaultShortcuts(): GlobalShortcut[] {
  const keys = defaultGlobalShortcuts();
  return MODES.map((mode) => ({
    mode,
    accelerator: keys[mode],
    defaultAccelerator: keys[mode],
    state: 'off',
  }));
}

const shortcutStore = createStore<{ shortcuts: GlobalShortcut[] }>(() => ({
  shortcuts: defaultShortcuts(),
}));

let reading: Promise<void> | undefined;

/** Asks the shell once; later calls share that answer. */
function readFromShell(): Promise<void> {
  reading ??= getGlobalShortcuts()
    .then((shortcuts) => {
      // A shell without the command (a test's stand-in) answers nothing of this shape.
      if (Array.isArray(shortcuts)) shortcutStore.setState({ shortcuts });
    })
    .catch(() => {
      reading = undefined;
    });
  return reading;
}

/** Saves new keys through the shell; rejects with the shell's message when it refuses them. */
export async function changeGlobalShortcut(mode: ShortcutMode, accelerator: string): Promise<void> {
  shortcutStore.setState({ shortcuts: await setGlobalShortcut(mode, accelerator) });
}

/** For tests: forgets what the shell said. */
export function forgetGlobalShortcuts(): void {
  reading = undefined;
  shortcutStore.setState({ shortcuts: defaultShortcuts() });
}

export function useGlobalShortcuts(): GlobalShortcut[] {
  useEffect(() => {
    if (!isDesktopShell()) return undefined;
    void readFromShell();
    return listen(SHORTCUTS_CHANGED, () => {
      reading = undefined;
      void readFromShell();
    });
  }, []);
  return useStore(shortcutStore, (state) => state.shortcuts);
}

/** The keys of each shortcut, for hints. */
export function useGlobalShortcutKeys(): GlobalShortcutKeys {
  const shortcuts = useGlobalShortcuts();
  const keys = defaultGlobalShortcuts();
  return Object.fromEntries(
    MODES.map((mode) => [
      mode,
      shortcuts.find((shortcut) => shortcut.mode === mode)?.accelerator ?? keys[mode],
    ]),
  ) as Record<ShortcutMode, string>;
}
