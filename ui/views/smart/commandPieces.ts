// A command as the confirmation box shows it: every character that prints nothing, or that
// reorders the text around it, stands out as a marker, so that what is read is what runs.

/** Plain text, or a marker standing for one hidden character. */
export type CommandPiece = { text: string } | { marker: string; codePoint: string };

// Controls, format characters (the direction overrides and isolates among them), separators
// other than the plain space, and whatever else the renderer may draw as nothing.
// A line feed and the plain space are matched too, and kept as they are.
const HIDDEN = /[\p{Cc}\p{Cf}\p{Cs}\p{Zl}\p{Zp}\p{Zs}\p{Default_Ignorable_Code_Point}]/gu;

function codePointName(character: string): string {
  const hex = (character.codePointAt(0) ?? 0).toString(16).toUpperCase();
  return `U+${hex.padStart(4, '0')}`;
}

// Control characters have pictures of their own (␛ for Escape); the rest show their code.
function markerFor(character: string): string {
  const code = character.codePointAt(0) ?? 0;
  if (code < 0x20) return String.fromCodePoint(0x2400 + code);
  if (code === 0x7f) return '\u2421';
  return `<${codePointName(character)}>`;
}

/** The command as it runs: the core removes carriage returns before starting it. */
export function commandAsRun(command: string): string {
  return command.replaceAll('\r', '');
}

/** Line feeds stay line breaks; every other hidden character becomes a marker. */
export function commandPieces(command: string): CommandPiece[] {
  const pieces: CommandPiece[] = [];
  let plainFrom = 0;
  for (const found of command.matchAll(HIDDEN)) {
    const character = found[0];
    if (character === '\n' || character === ' ') continue;
    if (found.index > plainFrom) pieces.push({ text: command.slice(plainFrom, found.index) });
    pieces.push({ marker: markerFor(character), codePoint: codePointName(character) });
    plainFrom = found.index + character.length;
  }
  if (plainFrom < command.length) pieces.push({ text: command.slice(plainFrom) });
  return pieces;
}

/** The caption above the command: its number of lines, and of hidden characters if any. */
export function commandCaption(command: string, pieces: readonly CommandPiece[]): string {
  const lines = command.split('\n').length;
  const hidden = pieces.filter((piece) => 'marker' in piece).length;
  const lineText = lines === 1 ? '1 line' : `${lines} lines`;
  if (hidden === 0) return lineText;
  return `${lineText} · ${hidden} hidden ${hidden === 1 ? 'character' : 'characters'} shown as markers`;
}
