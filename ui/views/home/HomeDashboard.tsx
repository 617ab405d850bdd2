import { useMemo, useRef, useState } from 'react';
import { noteTitle } from '../../model';
import { useHistory, useHistoryStore } from '../historyContext';
import { keyHint } from '../common/keyHint';
import { runInBackground } from '../common/runInBackground';
import { PAGE_SHORTCUTS } from '../common/shortcuts';
import { SearchField } from '../common/SearchField';
import { DashboardHeader } from './DashboardHeader';
import { dashboardCounts, dashboardLists } from './dashboardLists';
import { DeleteNoteDialog } from './DeleteNoteDialog';
import { NewNoteForm } from './NewNoteForm';
import { NoteEditorDialog } from './NoteEditorDialog';
import { NotesPanel } from './NotesPanel';
import { RecentClipsPanel } from './RecentClipsPanel';
import { useSearchShortcut } from './useSearchShortcut';
import { WorkspaceSummary } from './WorkspaceSummary';

export interface HomeDashboardProps {
  onOpenClip(id: string): void;
  onViewAll(): void;
  onOpenSticky(): void;
  onOpenSettings(): void;
  onOpenTrash(): void;
  /** The desktop shows copies to Scrivlet only while its window is focused. */
  clipboardOnlyFocused: boolean;
}

/** Home: one search over notes and clips, the notes board and the latest clips. */
export function HomeDashboard({
  onOpenClip,
  onViewAll,
  onOpenSticky,
  onOpenSettings,
  onOpenTrash,
  clipboardOnlyFocused,
}: HomeDashboardProps) {
  const clips = useHistory((state) => state.clips);
  const searchIndex = useHistory((state) => state.searchIndex);
  const isMonitoring = useHistory((state) => state.isMonitoring);
  const store = useHistoryStore();
  const [search, setSearch] = useState('');
  const [isFormOpen, setFormOpen] = useState(false);
  const [editingId, setEditingId] = useState<string>();
  const [deletingId, setDeletingId] = useState<string>();
  const searchRef = useRef<HTMLInputElement>(null);
  useSearchShortcut(searchRef);

  const lists = useMemo(
    () => dashboardLists(searchIndex, clips, search),
    [searchIndex, clips, search],
  );
  const counts = useMemo(() => dashboardCounts(clips), [clips]);
  // Trashed notes are looked up too: a note deleted from its editor can still be saved.
  const editing = clips.find((clip) => clip.id === editingId);
  const deleting = clips.find((clip) => clip.id === deletingId);
  const isSearching = search !== '';

  const confirmDelete = (id: string): void => {
    runInBackground(store.getState().moveToTrash(id));
    setDeletingId(undefined);
  };

  return (
    <div className="home">
      <DashboardHeader
        onOpenSticky={onOpenSticky}
        onAddNote={() => setFormOpen(true)}
        onOpenSettings={onOpenSettings}
        onOpenTrash={onOpenTrash}
      />
      <SearchField
        inputRef={searchRef}
        className="search-field--home"
        value={search}
        onChange={setSearch}
        placeholder="Search notes and clipboard"
        label="Search notes and clipboard"
        clearLabel="Clear dashboard search"
        emptyHint={
          <kbd className="search-field__hint">{keyHint(PAGE_SHORTCUTS.search, 'spacedGlyphs')}</kbd>
        }
      />
      <WorkspaceSummary
        counts={counts}
        isMonitoring={isMonitoring}
        onlyFocused={clipboardOnlyFocused}
      />
      {isFormOpen && <NewNoteForm onClose={() => setFormOpen(false)} />}
      <div className="home-panels">
        <NotesPanel
          notes={lists.notes}
          isSearching={isSearching}
          isFormOpen={isFormOpen}
          onOpenNote={setEditingId}
          onDeleteNote={setDeletingId}
          onCreateNote={() => setFormOpen(true)}
        />
        <RecentClipsPanel
          clips={lists.recentClips}
          search={search}
          isSearching={isSearching}
          onOpenClip={onOpenClip}
          onViewAll={onViewAll}
        />
      </div>
      {editing && (
        <NoteEditorDialog
          key={editing.id}
          note={editing}
          onClose={() => setEditingId(undefined)}
          onDelete={setDeletingId}
        />
      )}
      {deleting && (
        <DeleteNoteDialog
          title={noteTitle(deleting.title, deleting.rawContent)}
          onCancel={() => setDeletingId(undefined)}
          onConfirm={() => confirmDelete(deleting.id)}
        />
      )}
    </div>
  );
}
