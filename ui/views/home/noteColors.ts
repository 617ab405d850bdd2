/** The eight note colours, in the order the swatches show them; the first is the default. */
export const noteColors = [
  '#fff3b0',
  '#ffd9b3',
  '#ffc7c7',
  '#e3c9f2',
  '#b5e6d3',
  '#bfd9f7',
  '#f7cfe3',
  '#e8e6d9',
] as const;

export const DEFAULT_NOTE_COLOR: string = noteColors[0];

/** A note's background; a note without a colour shows the default. */
export function noteColor(note: { color?: string }): string {
  return note.color ?? DEFAULT_NOTE_COLOR;
}
