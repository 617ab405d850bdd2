// Reads the key combination a user presses into the shell's accelerator notation, for the
// global shortcuts: a key with Ctrl, Alt or Super, named as the core's accelerators name it.

export interface PressedKeys {
  code: string;
  ctrlKey: boolean;
  altKey: boolean;
  shiftKey: boolean;
  metaKey: boolean;
}

export type Capture =
  | { accelerator: string }
  /** What to press instead. */
  | { problem: string }
  | { cancelled: true }
  /** A modifier alone: the combination is still being pressed. */
  | { waiting: true };

/** Super reaches the page as Meta in some engines and as OS in older ones. */
export const SUPER_CODES: ReadonlySet<string> = new Set([
  'MetaLeft',
  'MetaRight',
  'OSLeft',
  'OSRight',
]);

const MODIFIER_CODES = new Set([
  ...SUPER_CODES,
  'ControlLeft',
  'ControlRight',
  'ShiftLeft',
  'ShiftRight',
  'AltLeft',
  'AltRight',
]);

const NAMED_CODES: Readonly<Record<string, string>> = {
  Space: 'Space',
  Comma: 'Comma',
  Period: 'Period',
  Minus: 'Minus',
  Equal: 'Equal',
  Slash: 'Slash',
  Semicolon: 'Semicolon',
  Enter: 'Enter',
  Tab: 'Tab',
  Escape: 'Escape',
  Backspace: 'Backspace',
  Delete: 'Delete',
  Insert: 'Insert',
  Home: 'Home',
  End: 'End',
  PageUp: 'PageUp',
  PageDown: 'PageDown',
  ArrowUp: 'Up',
  ArrowDown: 'Down',
  ArrowLeft: 'Left',
  ArrowRight: 'Right',
};

/** The key's name by its place on the keyboard, so that Shift+1 stays 1 and not "!". */
function keyName(code: string): string | undefined {
  const letterOrDigit = /^(?:Key([A-Z])|Digit(\d))$/.exec(code);
  if (letterOrDigit) return letterOrDigit[1] ?? letterOrDigit[2];
  if (/^F(?:[1-9]|1\d|2[0-4])$/.test(code)) return code;
  return NAMED_CODES[code];
}

/**
 * The accelerator of a key press, modifiers first in the order the defaults use
 * ("Super+Shift+V"). `superHeld` says a Super key is down when the engine does not report
 * it in metaKey.
 */
export function captureKeys(keys: PressedKeys, superHeld = false): Capture {
  const useSuper = keys.metaKey || superHeld;
  if (MODIFIER_CODES.has(keys.code)) return { waiting: true };
  if (keys.code === 'Escape' && !keys.ctrlKey && !keys.altKey && !keys.shiftKey && !useSuper)
    return { cancelled: true };
  const key = keyName(keys.code);
  if (key === undefined) return { problem: 'This key cannot be part of a shortcut.' };
  if (!keys.ctrlKey && !keys.altKey && !useSuper)
    return { problem: 'Hold Ctrl, Alt or Super with the key.' };
  const modifiers = [
    keys.ctrlKey && 'Control',
    keys.altKey && 'Alt',
    useSuper && 'Super',
    keys.shiftKey && 'Shift',
  ].filter((name): name is string => name !== false);
  return { accelerator: [...modifiers, key].join('+') };
}
