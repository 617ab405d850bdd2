// What a key means in the clipboard list: the search field keeps the keys it edits with,
// the list takes the rest.

export type SelectionMove = 'next' | 'previous' | 'first' | 'last' | 'pageDown' | 'pageUp';

export type TimelineCommand =
  | { kind: 'move'; move: SelectionMove }
  /**
   * Copies the selected entry, or the entry at `index` (which is then selected); `plainText`
   * pastes it without formatting.
   */
  | { kind: 'copy'; index?: number; plainText?: boolean }
  | { kind: 'open' }
  | { kind: 'trash' }
  /** A printable character typed on the list, for the search. */
  | { kind: 'type'; text: string };

export interface PressedKey {
  key: string;
  ctrlKey: boolean;
  metaKey: boolean;
  shiftKey: boolean;
  altKey: boolean;
}

/**
 * Where the key was pressed: on the list, in the search field, or in the search field
 * with the caret after the last character (where Delete would remove nothing).
 */
export type KeyPlace = 'list' | 'field' | 'fieldEnd';

const MOVES: Readonly<Record<string, SelectionMove>> = {
  ArrowDown: 'next',
  ArrowUp: 'previous',
  PageDown: 'pageDown',
  PageUp: 'pageUp',
  Home: 'first',
  End: 'last',
};

/** Home and End move the caret while in the field. */
const FIELD_KEEPS: ReadonlySet<string> = new Set(['Home', 'End']);

export function timelineCommand(pressed: PressedKey, place: KeyPlace): TimelineCommand | undefined {
  const { key, altKey } = pressed;
  const command = pressed.ctrlKey || pressed.metaKey;
  const inField = place !== 'list';
  if (altKey) return undefined;
  if (command) {
    if (key === 'n' || key === 'p')
      return { kind: 'move', move: key === 'n' ? 'next' : 'previous' };
    if (key === 'o') return { kind: 'open' };
    if (/^[1-9]$/.test(key)) return { kind: 'copy', index: Number(key) - 1 };
    return undefined;
  }
  const move = MOVES[key];
  if (move !== undefined)
    return inField && FIELD_KEEPS.has(key) ? undefined : { kind: 'move', move };
  if (key === 'Enter')
    return pressed.shiftKey ? { kind: 'copy', plainText: true } : { kind: 'copy' };
  if (key === 'Delete') return place === 'field' ? undefined : { kind: 'trash' };
  if (key === ' ') return inField ? undefined : { kind: 'open' };
  if ([...key].length === 1) return inField ? undefined : { kind: 'type', text: key };
  return undefined;
}

/** The index the move selects among `total` entries, `page` of which fit in view. */
export function movedIndex(
  index: number,
  move: SelectionMove,
  total: number,
  page: number,
): number {
  const last = total - 1;
  const target = {
    next: index + 1,
    previous: index - 1,
    first: 0,
    last,
    pageDown: index + page,
    pageUp: index - page,
  }[move];
  return Math.max(0, Math.min(last, target));
}
