import { RichTextEditor } from '../editor/RichTextEditor';

interface NoteFieldsProps {
  title: string;
  onTitleChange(title: string): void;
  body: string;
  onBodyChange(body: string): void;
}

/** The title field and the body editor of the new-note form and the note editor. */
export function NoteFields({ title, onTitleChange, body, onBodyChange }: NoteFieldsProps) {
  return (
    <>
      <input
        className="note-fields__title"
        type="text"
        value={title}
        onChange={(event) => onTitleChange(event.target.value)}
        placeholder="Title…"
        aria-label="Note title"
      />
      <RichTextEditor
        value={body}
        onChange={onBodyChange}
        placeholder="Write your note…"
        ariaLabel="Note text"
        className="note-fields__editor"
        autoFocus
      />
    </>
  );
}
