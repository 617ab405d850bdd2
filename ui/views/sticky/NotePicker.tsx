import type { KeyboardEvent } from 'react';
import { useMemo, useRef, useState } from 'react';
import { excerpt, noteTitle, richToPlainText } from '../../model';
import type { Clip } from '../../model';
import { useHistory } from '../historyContext';
import { useDialogFocus } from '../common/useDialogFocus';
import { movedIndex } from '../timeline/timelineKeys';
import type { SelectionMove } from '../timeline/timelineKeys';
import { liveNotes } from './liveNotes';

interface NotePickerProps {
  id: string;
  currentNoteId: string | undefined;
  onChoose(note: Clip): void;
  onClose(): void;
}

const MOVES: Readonly<Record<string, SelectionMove>> = {
  ArrowDown: 'next',
  ArrowUp: 'previous',
  Home: 'first',
  End: 'last',
};

/** The notes to switch to; one Tab stop, the arrow keys move between them (roving focus). */
export function NotePicker({ id, currentNoteId, onChoose, onClose }: NotePickerProps) {
  const clips = useHistory((state) => state.clips);
  const notes = useMemo(() => liveNotes(clips), [clips]);
  const listRef = useRef<HTMLUListElement>(null);
  // The tab stop: the current note at first, then wherever the arrows went.
  const [stop, setStop] = useState(() =>
    Math.max(
      0,
      notes.findIndex((note) => note.id === currentNoteId),
    ),
  );
  const stopIndex = Math.min(stop, notes.length - 1);
  useDialogFocus(listRef, onClose);

  const onKeyDown = (event: KeyboardEvent, index: number, note: Clip) => {
    if (event.key === 'Enter' || event.key === ' ') {
      event.preventDefault();
      onChoose(note);
      return;
    }
    const move = MOVES[event.key];
    if (move === undefined || event.ctrlKey || event.altKey || event.metaKey) return;
    event.preventDefault();
    const next = movedIndex(index, move, notes.length, 1);
    setStop(next);
    listRef.current?.querySelectorAll<HTMLElement>('[role="option"]')[next]?.focus();
  };

  return (
    <ul ref={listRef} id={id} className="note-picker" role="listbox" aria-label="Notes">
      {notes.length === 0 ? (
        <li className="note-picker__empty">No notes yet.</li>
      ) : (
        notes.map((note, index) => (
          <li
            key={note.id}
            className="note-picker__option"
            role="option"
            tabIndex={index === stopIndex ? 0 : -1}
            aria-selected={note.id === currentNoteId}
            onClick={() => onChoose(note)}
            onKeyDown={(event) => onKeyDown(event, index, note)}
          >
            <strong>{noteTitle(note.title, note.rawContent)}</strong>
            <span>{excerpt(richToPlainText(note.rawContent))}</span>
          </li>
        ))
      )}
    </ul>
  );
}
