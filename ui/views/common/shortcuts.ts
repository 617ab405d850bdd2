// The key combinations that the page names in its hints, in the shell's accelerator notation;
// keyHint writes them in the platform's words.

/** Registered by the shell in core/shell/global_shortcuts.cpp: a change there is made here too. */
export const GLOBAL_SHORTCUTS = {
  sticky: 'CommandOrControl+Shift+Space',
  clipboard: 'CommandOrControl+Shift+V',
  credentials: 'CommandOrControl+Shift+Comma',
} as const;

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
