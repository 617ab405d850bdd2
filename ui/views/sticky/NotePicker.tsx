import type { KeyboardEvent } from 'react';
import { useMemo, useRef } from 'react';
import { excerpt, noteTitle, richToPlainText } from '../../model';
import type { Clip } from '../../model';
import { useHistory } from '../historyContext';
import { useDialogFocus } from '../common/useDialogFocus';
import { liveNotes } from './liveNotes';

interface NotePickerProps {
  id: string;
  currentNoteId: string | undefined;
  onChoose(note: Clip): void;
  onClose(): void;
}

export function NotePicker({ id, currentNoteId, onChoose, onClose }: NotePickerProps) {
  const clips = useHistory((state) => state.clips);
  const notes = useMemo(() => liveNotes(clips), [clips]);
  const listRef = useRef<HTMLUListElement>(null);
  useDialogFocus(listRef, onClose);

  const chooseByKey = (event: KeyboardEvent, note: Clip) => {
    if (event.key !== 'Enter' && event.key !== ' ') return;
    event.preventDefault();
    onChoose(note);
  };

  return (
    <ul ref={listRef} id={id} className="note-picker" role="listbox" aria-label="Notes">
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
            <strong>{noteTitle(note.title, note.rawContent)}</strong>
            <span>{excerpt(richToPlainText(note.rawContent))}</span>
          </li>
        ))
      )}
    </ul>
  );
}
