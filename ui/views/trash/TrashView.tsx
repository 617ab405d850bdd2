import { useMemo, useState } from 'react';
import { ArrowLeft, RotateCcw, Trash2, X } from 'lucide-react';
import {
  clipDisplayText,
  excerpt,
  isNote,
  matchesFilter,
  relativeTime,
  richToPlainText,
  sortByDeleted,
  TRASH_DAYS,
} from '../../model';
import type { Clip } from '../../model';
import { useHistory, useHistoryStore } from '../historyContext';
import { ConfirmDialog } from '../common/ConfirmDialog';
import { runInBackground } from '../common/runInBackground';
import { SearchField } from '../common/SearchField';

function TrashEntry({ clip }: { clip: Clip }) {
  const store = useHistoryStore();
  const note = isNote(clip);
  const text = note ? richToPlainText(clip.rawContent) : clipDisplayText(clip);
  // A secret's title is its own first line.
  const title = clip.isSensitive ? 'Protected clipboard item' : clip.title || 'Untitled';
  return (
    <li className="trash-entry" aria-label={title}>
      <div className="trash-entry__text">
        <p className="trash-entry__title">
          {note && <span className="trash-entry__kind">Note</span>}
          {title}
        </p>
        {clip.contentType !== 'image' && <p className="trash-entry__excerpt">{excerpt(text)}</p>}
        {clip.deletedAt && (
          <time className="trash-entry__time" dateTime={clip.deletedAt}>
            Moved to Trash {relativeTime(clip.deletedAt).toLocaleLowerCase()}
          </time>
        )}
      </div>
      <div className="trash-entry__buttons">
        <button
          type="button"
          className="home-button"
          onClick={() => runInBackground(store.getState().restoreFromTrash(clip.id))}
        >
          <RotateCcw size={15} aria-hidden="true" />
          Restore
        </button>
        <button
          type="button"
          className="home-button home-button--danger"
          onClick={() => runInBackground(store.getState().removePermanently(clip.id))}
        >
          <X size={15} aria-hidden="true" />
          Delete forever
        </button>
      </div>
    </li>
  );
}

/** Trashed clips and notes, the most lately trashed first, each to restore or delete for good. */
export function TrashView({ onBack }: { onBack(): void }) {
  const clips = useHistory((state) => state.clips);
  const searchIndex = useHistory((state) => state.searchIndex);
  const store = useHistoryStore();
  const [search, setSearch] = useState('');
  const [isEmptying, setEmptying] = useState(false);
  const trashed = useMemo(() => clips.filter((clip) => matchesFilter(clip, 'trash')), [clips]);
  const shown = useMemo(
    () => sortByDeleted(searchIndex.searchClips(clips, 'trash', search, false).clips),
    [searchIndex, clips, search],
  );
  const empty = (): void => {
    runInBackground(store.getState().emptyTrash());
    setEmptying(false);
  };

  return (
    <div className="trash">
      <header className="settings__header">
        <button type="button" className="home-button" onClick={onBack}>
          <ArrowLeft size={16} aria-hidden="true" />
          Back
        </button>
        <h1 className="settings__heading">Trash</h1>
        <button
          type="button"
          className="home-button home-button--danger trash__empty"
          disabled={trashed.length === 0}
          onClick={() => setEmptying(true)}
        >
          <Trash2 size={16} aria-hidden="true" />
          Empty trash
        </button>
      </header>
      <p className="trash__note">
        Items are deleted for good {TRASH_DAYS} days after they were moved here.
      </p>
      <SearchField
        className="search-field--trash"
        value={search}
        onChange={setSearch}
        placeholder="Search the trash"
        label="Search the trash"
        clearLabel="Clear trash search"
      />
      {shown.length === 0 ? (
        <p className="trash__nothing">
          {trashed.length === 0
            ? 'The trash is empty.'
            : 'Nothing in the trash matches this search.'}
        </p>
      ) : (
        <ul className="trash__list" aria-label="Trashed items">
          {shown.map((clip) => (
            <TrashEntry key={clip.id} clip={clip} />
          ))}
        </ul>
      )}
      {isEmptying && (
        <ConfirmDialog
          title="Empty trash?"
          confirmLabel="Empty trash"
          onCancel={() => setEmptying(false)}
          onConfirm={empty}
        >
          <p>
            {trashed.length === 1 ? '1 item is' : `${trashed.length} items are`} deleted for good,
            with their images. This cannot be undone.
          </p>
        </ConfirmDialog>
      )}
    </div>
  );
}
