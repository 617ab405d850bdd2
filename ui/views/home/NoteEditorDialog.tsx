import { useRef, useState } from 'react';
import { Palette, Trash2, X } from 'lucide-react';
import { titleProblem } from '../../model';
import type { Clip } from '../../model';
import { useHistoryStore } from '../historyContext';
import { ModalBackdrop } from '../common/ModalBackdrop';
import { useDialogFocus } from '../common/useDialogFocus';
import { NoteColorSwatches } from './NoteColorSwatches';
import { NoteFields } from './NoteFields';
import { noteColor } from './noteColors';
import { useNoteSave } from './useNoteSave';

interface NoteEditorDialogProps {
  /** The note as the store holds it now; the fields start from it when the editor opens. */
  note: Clip;
  onClose(): void;
  onDelete(id: string): void;
}

/** Edits a note's title, body and colour; only "Save" keeps the changes, and closes once kept. */
export function NoteEditorDialog({ note, onClose, onDelete }: NoteEditorDialogProps) {
  const store = useHistoryStore();
  const [title, setTitle] = useState(note.title);
  const [body, setBody] = useState(note.rawContent);
  const [color, setColor] = useState(noteColor(note));
  const { failure, saving, save } = useNoteSave(onClose);
  const dialogRef = useRef<HTMLDivElement>(null);
  useDialogFocus(dialogRef, onClose);
  const titleToStore = title.trim() || note.title;
  const tooLong = titleProblem(titleToStore);

  const saveNote = (): void =>
    save(() =>
      store.getState().updateClip(note.id, { title: titleToStore, rawContent: body, color }),
    );

  return (
    <ModalBackdrop onDismiss={onClose}>
      <div
        ref={dialogRef}
        className="note-editor"
        style={{ background: color }}
        role="dialog"
        aria-modal="true"
        aria-label="Edit note"
      >
        <header className="note-editor__header">
          <Palette size={16} aria-hidden="true" />
          <h2 className="note-editor__heading">Edit note</h2>
          <button
            type="button"
            className="note-editor__close"
            aria-label="Close note editor"
            onClick={onClose}
          >
            <X size={17} aria-hidden="true" />
          </button>
        </header>
        <NoteFields
          title={title}
          onTitleChange={setTitle}
          body={body}
          onBodyChange={setBody}
          problem={tooLong ?? failure}
        />
        <NoteColorSwatches value={color} onChange={setColor} />
        <footer className="note-editor__footer">
          <button
            type="button"
            className="home-button home-button--danger"
            onClick={() => onDelete(note.id)}
          >
            <Trash2 size={15} aria-hidden="true" />
            Delete
          </button>
          <button
            type="button"
            className="home-button home-button--primary"
            disabled={saving || tooLong !== undefined}
            onClick={saveNote}
          >
            Save
          </button>
        </footer>
      </div>
    </ModalBackdrop>
  );
}
