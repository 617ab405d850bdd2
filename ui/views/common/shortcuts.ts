// The key combinations that the page names in its hints, in the shell's accelerator notation;
// keyHint writes them in the platform's words.

import type { ShortcutMode } from '../../bridge';
import { runsOnMac } from './keyHint';

export type GlobalShortcutKeys = Readonly<Record<ShortcutMode, string>>;

/**
 * The global shortcuts' defaults, as core/platform/shortcut_defaults.hpp gives them: a change
 * there is made here too. The product's own keys on a Mac; elsewhere keys that terminals,
 * input methods and desktops leave free. The shell answers the keys in use.
 */
export const DEFAULT_GLOBAL_SHORTCUTS: Readonly<Record<'mac' | 'linux', GlobalShortcutKeys>> = {
  mac: {
    sticky: 'CommandOrControl+Shift+Space',
    clipboard: 'CommandOrControl+Shift+V',
    credentials: 'CommandOrControl+Shift+Comma',
  },
  linux: {
    sticky: 'Super+Shift+N',
    clipboard: 'Super+Shift+V',
    credentials: 'Super+Shift+Comma',
  },
};

/** The defaults of the platform the page runs on. */
export function defaultGlobalShortcuts(): GlobalShortcutKeys {
  const mac = typeof navigator !== 'undefined' && runsOnMac();
  return DEFAULT_GLOBAL_SHORTCUTS[mac ? 'mac' : 'linux'];
}

/** Handled by the page itself. */
export const PAGE_SHORTCUTS = {
  search: 'CommandOrControl+K',
  settings: 'CommandOrControl+Comma',
  bold: 'CommandOrControl+B',
  italic: 'CommandOrControl+I',
  strikethrough: 'CommandOrControl+Shift+X',
  bulletedList: 'CommandOrControl+Shift+8',
  numberedList: 'CommandOrControl+Shift+7',
} as const;

/** The first three smart actions run on the digit of their place. */
export function actionShortcut(place: number): string {
  return `CommandOrControl+${place}`;
}
