import type { KeyboardEvent } from 'react';
import { useMemo } from 'react';
import { excerpt, isNote, richToPlainText } from '../../model';
import type { Clip } from '../../model';
import { useHistory } from '../historyContext';

/** Live notes, most recently edited first. */
export function notesForPicker(clips: readonly Clip[]): Clip[] {
  return clips
    .filter((clip) => clip.deletedAt === undefined && !clip.isSnippet && isNote(clip))
    .sort((a, b) => (a.updatedAt < b.updatedAt ? 1 : a.updatedAt > b.updatedAt ? -1 : 0));
}

interface NotePickerProps {
  id: string;
  currentNoteId: string | undefined;
  onChoose(note: Clip): void;
}

export function NotePicker({ id, currentNoteId, onChoose }: NotePickerProps) {
  const clips = useHistory((state) => state.clips);
  const notes = useMemo(() => notesForPicker(clips), [clips]);

  const chooseByKey = (event: KeyboardEvent, note: Clip) => {
    if (event.key !== 'Enter' && event.key !== ' ') return;
    event.preventDefault();
    onChoose(note);
  };

  return (
    <ul id={id} className="note-picker" role="listbox" aria-label="Notes">
      {notes.length === 0 ? (
        <li className="note-picker__empty">No notes yet.</li>
      ) : (
        notes.map((note) => (
          <li
            key={note.id}
            className="note-picker__option"
            role="option"
            tabIndex={0}
            aria-selected={note.id === currentNoteId}
            onClick={() => onChoose(note)}
            onKeyDown={(event) => chooseByKey(event, note)}
          >
            <strong>{note.title || 'Untitled'}</strong>
            <span>{excerpt(richToPlainText(note.rawContent))}</span>
          </li>
        ))
      )}
    </ul>
  );
}
