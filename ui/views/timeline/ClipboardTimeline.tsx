import { useCallback, useMemo } from 'react';
import { Clipboard } from 'lucide-react';
import { INVALID_PATTERN, relativeTime, searchPattern } from '../../model';
import { useHistory, useHistoryStore } from '../historyContext';
import { runInBackground } from '../common/runInBackground';
import { SearchField } from '../common/SearchField';
import { useRevealedCount } from '../common/useRevealedCount';
import { clockTime } from './clipDates';
import { TimelineEntry } from './TimelineEntry';
import { entryCount, leadingGroups } from './timelineGroups';

/** No entry is shorter: a one-line clip takes about 80 px with the gap below it. */
const SHORTEST_ENTRY_PX = 64;

export interface ClipboardTimelineProps {
  /** The shell keeps the search text, so it survives leaving clipboard mode. */
  search: string;
  onSearchChange(text: string): void;
  onOpenClip(id: string): void;
}

/** The clipboard history, searched and grouped by day, newest first. */
export function ClipboardTimeline({ search, onSearchChange, onOpenClip }: ClipboardTimelineProps) {
  const clips = useHistory((state) => state.clips);
  const store = useHistoryStore();
  const searchIndex = useHistory((state) => state.searchIndex);
  const regexMode = useHistory((state) => state.settings.regexSearch === true);
  const showSource = useHistory((state) => state.settings.showSourceApplication !== false);
  const groups = useMemo(
    () => searchIndex.dayGroups(clips, search, { regexMode }),
    [searchIndex, clips, search, regexMode],
  );
  // A query that is no regular expression says so, rather than that nothing matched.
  const isInvalid = useMemo(
    () => regexMode && search.trim() !== '' && !(searchPattern(search) instanceof RegExp),
    [regexMode, search],
  );
  const total = useMemo(() => entryCount(groups), [groups]);
  const { count, endRef } = useRevealedCount(total, search, SHORTEST_ENTRY_PX);
  const shown = useMemo(() => leadingGroups(groups, count), [groups, count]);

  const detect = searchIndex.detectionReader();

  const copy = useCallback(
    (id: string): void => runInBackground(store.getState().copyClip(id)),
    [store],
  );
  const remove = useCallback(
    (id: string): void => runInBackground(store.getState().moveToTrash(id)),
    [store],
  );

  return (
    <div className="timeline">
      <SearchField
        className="search-field--timeline"
        value={search}
        onChange={onSearchChange}
        placeholder={
          regexMode ? 'Search by regular expression' : 'Search text, type, domain, or metadata'
        }
        label="Search clipboard history"
        clearLabel="Clear search"
      />
      {isInvalid ? (
        <p className="timeline-empty timeline-empty--invalid" role="alert">
          {INVALID_PATTERN}
        </p>
      ) : groups.length === 0 ? (
        <p className="timeline-empty">
          <Clipboard size={22} aria-hidden="true" />
          {search.trim() === ''
            ? 'Copy something and it will appear here automatically.'
            : 'No clipboard items match this search.'}
        </p>
      ) : (
        shown.map((group) => (
          <section key={group.label} className="timeline-group" aria-label={group.label}>
            <h2 className="timeline-group__heading">{group.label}</h2>
            {group.clips.map((clip) => (
              <TimelineEntry
                key={clip.id}
                clip={clip}
                source={showSource ? clip.sourceApplication : undefined}
                clockTime={clockTime(clip.updatedAt)}
                relativeTime={relativeTime(clip.lastCopiedAt)}
                detection={clip.contentType === 'image' ? undefined : detect(clip.rawContent)}
                onOpen={onOpenClip}
                onCopy={copy}
                onDelete={remove}
              />
            ))}
          </section>
        ))
      )}
      {count < total && <div ref={endRef} className="timeline__more" aria-hidden="true" />}
    </div>
  );
}
