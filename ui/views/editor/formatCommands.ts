// The editor's five formatting commands: their toolbar buttons and their keyboard shortcuts.

import { Bold, Italic, List, ListOrdered, Strikethrough } from 'lucide-react';
import type { LucideIcon } from 'lucide-react';
import { keyHint } from '../common/keyHint';
import { PAGE_SHORTCUTS } from '../common/shortcuts';
import { insertList, toggleInlineFormat } from './formatting';
import type { InlineTag, ListTag } from './formatting';

export type FormatCommand = { kind: 'inline'; tag: InlineTag } | { kind: 'list'; tag: ListTag };

export interface FormatButton {
  label: string;
  Icon: LucideIcon;
  command: FormatCommand;
}

const bold: FormatCommand = { kind: 'inline', tag: 'strong' };
const italic: FormatCommand = { kind: 'inline', tag: 'em' };
const strikethrough: FormatCommand = { kind: 'inline', tag: 's' };
const bulletedList: FormatCommand = { kind: 'list', tag: 'ul' };
const numberedList: FormatCommand = { kind: 'list', tag: 'ol' };

const labelled = (name: string, accelerator: string): string =>
  `${name} (${keyHint(accelerator, 'menuWords')})`;

export const formatButtons: readonly FormatButton[] = [
  { label: labelled('Bold', PAGE_SHORTCUTS.bold), Icon: Bold, command: bold },
  { label: labelled('Italic', PAGE_SHORTCUTS.italic), Icon: Italic, command: italic },
  {
    label: labelled('Strikethrough', PAGE_SHORTCUTS.strikethrough),
    Icon: Strikethrough,
    command: strikethrough,
  },
  {
    label: labelled('Bulleted list', PAGE_SHORTCUTS.bulletedList),
    Icon: List,
    command: bulletedList,
  },
  {
    label: labelled('Numbered list', PAGE_SHORTCUTS.numberedList),
    Icon: ListOrdered,
    command: numberedList,
  },
];

type ShortcutKey = Pick<KeyboardEvent, 'key' | 'code' | 'shiftKey' | 'metaKey' | 'ctrlKey'>;

/** The command a key press asks for; lists go by the physical digit key, whatever the layout prints. */
export function shortcutCommand(event: ShortcutKey): FormatCommand | undefined {
  if (!event.metaKey && !event.ctrlKey) return undefined;
  const key = event.key.toLowerCase();
  if (key === 'b') return bold;
  if (key === 'i') return italic;
  if (!event.shiftKey) return undefined;
  if (key === 'x') return strikethrough;
  if (event.code === 'Digit8') return bulletedList;
  if (event.code === 'Digit7') return numberedList;
  return undefined;
}

export function applyFormatCommand(
  surface: HTMLElement,
  range: Range,
  command: FormatCommand,
): Range {
  return command.kind === 'inline'
    ? toggleInlineFormat(surface, range, command.tag)
    : insertList(surface, range, command.tag);
}
