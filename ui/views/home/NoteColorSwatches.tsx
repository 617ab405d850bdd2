import { noteColors } from './noteColors';

interface NoteColorSwatchesProps {
  value: string;
  onChange(color: string): void;
}

/** The eight colour buttons of the new-note form and the note editor. */
export function NoteColorSwatches({ value, onChange }: NoteColorSwatchesProps) {
  return (
    <div className="note-swatches" role="group" aria-label="Note color">
      {noteColors.map((color) => (
        <button
          key={color}
          type="button"
          className="note-swatch"
          style={{ background: color }}
          aria-label={`Color ${color}`}
          aria-pressed={color === value}
          onClick={() => onChange(color)}
        />
      ))}
    </div>
  );
}
