import { useCallback, useMemo } from 'react';
import { Clipboard } from 'lucide-react';
import { relativeTime } from '../../model';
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
  const groups = useMemo(() => searchIndex.dayGroups(clips, search), [searchIndex, clips, search]);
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
        placeholder="Search text, type, domain, or metadata"
        label="Search clipboard history"
        clearLabel="Clear search"
      />
      {groups.length === 0 ? (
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
