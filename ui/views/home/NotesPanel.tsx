import { StickyNote } from 'lucide-react';
import type { Clip } from '../../model';
import { NoteCard } from './NoteCard';

interface NotesPanelProps {
  notes: readonly Clip[];
  isSearching: boolean;
  isFormOpen: boolean;
  onOpenNote(id: string): void;
  onDeleteNote(id: string): void;
  onCreateNote(): void;
}

/** The board of notes found. */
export function NotesPanel({
  notes,
  isSearching,
  isFormOpen,
  onOpenNote,
  onDeleteNote,
  onCreateNote,
}: NotesPanelProps) {
  return (
    <section className="home-panel home-panel--notes" aria-labelledby="home-notes-heading">
      <header className="home-panel__header">
        <div>
          <p className="home-eyebrow">Notebook</p>
          <h2 className="home-panel__heading" id="home-notes-heading">
            Notes
          </h2>
        </div>
        <span className="home-panel__count">
          {notes.length}
          {isSearching && ' found'}
        </span>
      </header>
      {notes.length > 0 ? (
        <div className="note-board">
          {notes.map((note) => (
            <NoteCard key={note.id} note={note} onOpen={onOpenNote} onDelete={onDeleteNote} />
          ))}
        </div>
      ) : (
        !isFormOpen && (
          <div className="home-empty">
            <StickyNote size={22} aria-hidden="true" />
            {isSearching ? (
              <p>No notes match your search.</p>
            ) : (
              <>
                <p>No notes yet.</p>
                <button type="button" className="home-button" onClick={onCreateNote}>
                  Create your first note
                </button>
              </>
            )}
          </div>
        )
      )}
    </section>
  );
}
