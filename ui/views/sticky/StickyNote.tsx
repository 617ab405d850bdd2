import { Maximize2, Plus, StickyNote as StickyNoteIcon } from 'lucide-react';
import { useId } from 'react';
import { noteTitle, titleProblem } from '../../model';
import { RichTextEditor } from '../editor/RichTextEditor';
import { NotePicker } from './NotePicker';
import type { StickyControls } from './useStickySession';

interface StickyNoteProps {
  sticky: StickyControls;
  onOpenDashboard(): void;
}

export function StickyNote({ sticky, onOpenDashboard }: StickyNoteProps) {
  const { session } = sticky;
  const pickerId = useId();
  const problemId = useId();
  const problem = titleProblem(session.title) ?? session.saveProblem;

  return (
    <section className="sticky-note">
      <div className="sticky-note__tools">
        <button
          type="button"
          className="sticky-note__switcher"
          title="Switch note"
          aria-haspopup="listbox"
          aria-expanded={session.pickerOpen}
          aria-controls={session.pickerOpen ? pickerId : undefined}
          onClick={sticky.togglePicker}
        >
          <StickyNoteIcon size={15} aria-hidden />
          <span>{noteTitle(session.title, session.body)}</span>
        </button>
        <button
          type="button"
          className="sticky-note__tool"
          title="New note"
          aria-label="New note"
          onClick={sticky.newNote}
        >
          <Plus size={17} aria-hidden />
        </button>
      </div>
      <input
        className="sticky-note__title"
        value={session.title}
        placeholder="Title…"
        aria-label="Sticky note title"
        aria-invalid={problem === undefined ? undefined : true}
        aria-describedby={problem === undefined ? undefined : problemId}
        onChange={(event) => sticky.editTitle(event.target.value)}
      />
      {problem !== undefined && (
        <p id={problemId} className="sticky-note__problem" role="alert">
          {problem}
        </p>
      )}
      <RichTextEditor
        className="sticky-note__editor"
        value={session.body}
        onChange={sticky.editBody}
        placeholder="Write anything…"
        ariaLabel="Sticky note"
        autoFocus
      />
      <button
        type="button"
        className="sticky-note__timeline"
        title="Open dashboard"
        aria-label="Open dashboard"
        onClick={onOpenDashboard}
      >
        <Maximize2 size={16} aria-hidden />
      </button>
      {session.pickerOpen && (
        <NotePicker
          id={pickerId}
          currentNoteId={session.noteId}
          onChoose={sticky.choose}
          onClose={sticky.togglePicker}
        />
      )}
    </section>
  );
}
