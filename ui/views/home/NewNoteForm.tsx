import { useRef, useState } from 'react';
import { Plus } from 'lucide-react';
import { richToPlainText, titleProblem } from '../../model';
import { useHistoryStore } from '../historyContext';
import { useDialogFocus } from '../common/useDialogFocus';
import { NoteColorSwatches } from './NoteColorSwatches';
import { NoteFields } from './NoteFields';
import { DEFAULT_NOTE_COLOR } from './noteColors';
import { useNoteSave } from './useNoteSave';

/** The small form that adds a note; it closes once the note is kept, and Cancel discards it. */
export function NewNoteForm({ onClose }: { onClose(): void }) {
  const store = useHistoryStore();
  const [title, setTitle] = useState('');
  const [body, setBody] = useState('');
  const [color, setColor] = useState(DEFAULT_NOTE_COLOR);
  const { failure, saving, save } = useNoteSave(onClose);
  const formRef = useRef<HTMLElement>(null);
  useDialogFocus(formRef, onClose);
  const isEmpty = richToPlainText(body).trim() === '';
  const tooLong = titleProblem(title.trim());

  const add = (): void => save(() => store.getState().createNote(body, title, color));

  return (
    <section
      ref={formRef}
      className="note-form"
      style={{ background: color }}
      aria-label="New note"
    >
      <NoteFields
        title={title}
        onTitleChange={setTitle}
        body={body}
        onBodyChange={setBody}
        problem={tooLong ?? failure}
      />
      <footer className="note-form__footer">
        <NoteColorSwatches value={color} onChange={setColor} />
        <div className="note-form__buttons">
          <button type="button" className="home-button home-button--quiet" onClick={onClose}>
            Cancel
          </button>
          <button
            type="button"
            className="home-button home-button--primary"
            disabled={isEmpty || saving || tooLong !== undefined}
            onClick={add}
          >
            <Plus size={16} aria-hidden="true" />
            Add
          </button>
        </div>
      </footer>
    </section>
  );
}
