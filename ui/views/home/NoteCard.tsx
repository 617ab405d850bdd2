import { Pencil, Trash2 } from 'lucide-react';
import { excerpt, noteTitle, richToPlainText } from '../../model';
import type { Clip } from '../../model';
import { activateOnKeys } from '../common/activateOnKeys';
import { InnerButton } from '../common/InnerButton';
import { noteColor } from './noteColors';

interface NoteCardProps {
  note: Clip;
  onOpen(id: string): void;
  onDelete(id: string): void;
}

/** One note on the board; clicking it or Enter opens the editor, Space does not. */
export function NoteCard({ note, onOpen, onDelete }: NoteCardProps) {
  const open = (): void => onOpen(note.id);

  return (
    <article
      className="note-card"
      style={{ background: noteColor(note) }}
      role="button"
      tabIndex={0}
      onClick={open}
      onKeyDown={activateOnKeys(['Enter'], open)}
    >
      <h3 className="note-card__title">{noteTitle(note.title, note.rawContent)}</h3>
      <p className="note-card__excerpt">{excerpt(richToPlainText(note.rawContent))}</p>
      <div className="note-card__buttons">
        <InnerButton label="Edit note" className="note-card__button" onPress={open}>
          <Pencil size={14} aria-hidden="true" />
        </InnerButton>
        <InnerButton
          label="Delete note"
          className="note-card__button note-card__button--delete"
          onPress={() => onDelete(note.id)}
        >
          <Trash2 size={14} aria-hidden="true" />
        </InnerButton>
      </div>
    </article>
  );
}
