import { useState } from 'react';
import { Plus } from 'lucide-react';
import { richToPlainText } from '../../model';
import { useHistoryStore } from '../historyContext';
import { runInBackground } from '../common/runInBackground';
import { NoteColorSwatches } from './NoteColorSwatches';
import { NoteFields } from './NoteFields';
import { DEFAULT_NOTE_COLOR } from './noteColors';

/** The small form that adds a note; closing it discards what it holds. */
export function NewNoteForm({ onClose }: { onClose(): void }) {
  const store = useHistoryStore();
  const [title, setTitle] = useState('');
  const [body, setBody] = useState('');
  const [color, setColor] = useState(DEFAULT_NOTE_COLOR);
  const isEmpty = richToPlainText(body).trim() === '';

  const add = (): void => {
    // The store reports "Note added"; the form need not wait for it.
    runInBackground(store.getState().createNote(body, title, color));
    onClose();
  };

  return (
    <section className="note-form" style={{ background: color }} aria-label="New note">
      <NoteFields title={title} onTitleChange={setTitle} body={body} onBodyChange={setBody} />
      <footer className="note-form__footer">
        <NoteColorSwatches value={color} onChange={setColor} />
        <div className="note-form__buttons">
          <button type="button" className="home-button home-button--quiet" onClick={onClose}>
            Cancel
          </button>
          <button
            type="button"
            className="home-button home-button--primary"
            disabled={isEmpty}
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
