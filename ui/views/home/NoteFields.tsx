import { useId } from 'react';
import { RichTextEditor } from '../editor/RichTextEditor';

interface NoteFieldsProps {
  title: string;
  onTitleChange(title: string): void;
  body: string;
  onBodyChange(body: string): void;
  /** Why the note cannot be saved as it stands, shown under the fields. */
  problem: string | undefined;
}

/** The title field and the body editor of the new-note form and the note editor. */
export function NoteFields({ title, onTitleChange, body, onBodyChange, problem }: NoteFieldsProps) {
  const problemId = useId();
  return (
    <>
      <input
        className="note-fields__title"
        type="text"
        value={title}
        onChange={(event) => onTitleChange(event.target.value)}
        placeholder="Title…"
        aria-label="Note title"
        aria-invalid={problem === undefined ? undefined : true}
        aria-describedby={problem === undefined ? undefined : problemId}
      />
      <RichTextEditor
        value={body}
        onChange={onBodyChange}
        placeholder="Write your note…"
        ariaLabel="Note text"
        className="note-fields__editor"
        autoFocus
      />
      {problem !== undefined && (
        <p id={problemId} className="note-fields__problem" role="alert">
          {problem}
        </p>
      )}
    </>
  );
}
