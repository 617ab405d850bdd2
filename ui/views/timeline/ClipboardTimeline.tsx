import { useCallback, useEffect, useId, useMemo, useRef, useState } from 'react';
import type { KeyboardEvent } from 'react';
import { Clipboard } from 'lucide-react';
import { INVALID_PATTERN, relativeTime, searchPattern } from '../../model';
import { useHistory, useHistoryStore } from '../historyContext';
import { runInBackground } from '../common/runInBackground';
import { SearchField } from '../common/SearchField';
import { useMinuteClock } from '../common/useMinuteClock';
import { useRevealedCount } from '../common/useRevealedCount';
import { clockTime } from './clipDates';
import { TimelineEntry } from './TimelineEntry';
import { leadingGroups } from './timelineGroups';
import { movedIndex, timelineCommand } from './timelineKeys';
import type { KeyPlace } from './timelineKeys';

/** No entry is shorter: a one-line clip takes about 80 px with the gap below it. */
const SHORTEST_ENTRY_PX = 64;

export interface ClipboardTimelineProps {
  /** The shell keeps the search text, so it survives leaving clipboard mode. */
  search: string;
  onSearchChange(text: string): void;
  onOpenClip(id: string): void;
  /** Moves the clip to the trash. */
  onDeleteClip(id: string): void;
  /** Changes each time the list is summoned: the search field takes the focus again. */
  summons?: number;
}

/**
 * The entry chosen with the keyboard: by id while that clip is listed, else by position,
 * so the entry after a trashed one takes its place. A new search selects the first.
 */
interface Selection {
  search: string;
  id: string | undefined;
  index: number;
}

/** How many entries one Page Up or Page Down passes, judged by the selected one. */
function pageOf(option: HTMLElement | null): number {
  const height = option?.offsetHeight ?? 0;
  return height > 0 ? Math.max(1, Math.floor(window.innerHeight / height) - 1) : 5;
}

/** The clipboard history, searched and grouped by day, newest first. */
export function ClipboardTimeline({
  search,
  onSearchChange,
  onOpenClip,
  onDeleteClip,
  summons = 0,
}: ClipboardTimelineProps) {
  const clips = useHistory((state) => state.clips);
  const store = useHistoryStore();
  const searchIndex = useHistory((state) => state.searchIndex);
  const regexMode = useHistory((state) => state.settings.regexSearch === true);
  const showSource = useHistory((state) => state.settings.showSourceApplication !== false);
  const minute = useMinuteClock();
  const groups = useMemo(
    () => searchIndex.dayGroups(clips, search, { regexMode, now: minute }),
    [searchIndex, clips, search, regexMode, minute],
  );
  // A query that is no regular expression says so, rather than that nothing matched.
  const isInvalid = useMemo(
    () => regexMode && search.trim() !== '' && !(searchPattern(search) instanceof RegExp),
    [regexMode, search],
  );
  const ordered = useMemo(() => groups.flatMap((group) => group.clips), [groups]);
  const total = ordered.length;

  const [selection, setSelection] = useState<Selection>({ search, id: undefined, index: 0 });
  const current = selection.search === search ? selection : { search, id: undefined, index: 0 };
  const byId = ordered.findIndex((clip) => clip.id === current.id);
  const selectedIndex = byId >= 0 ? byId : Math.min(current.index, total - 1);
  const selected = ordered[selectedIndex];
  const select = (index: number): void => {
    const clip = ordered[index];
    if (clip !== undefined) setSelection({ search, id: clip.id, index });
  };

  const { count, endRef } = useRevealedCount(total, search, SHORTEST_ENTRY_PX, selectedIndex + 1);
  const shown = useMemo(() => leadingGroups(groups, count), [groups, count]);
  const detect = searchIndex.detectionReader();

  const listId = useId();
  const optionId = (id: string): string => `${listId}-${id}`;
  const fieldRef = useRef<HTMLInputElement>(null);
  const listRef = useRef<HTMLDivElement>(null);
  const selectedOptionId = selected && optionId(selected.id);

  useEffect(() => {
    fieldRef.current?.focus();
    fieldRef.current?.select();
  }, [summons]);

  useEffect(() => {
    if (selectedOptionId === undefined) return;
    // Not in every engine: jsdom has none.
    document.getElementById(selectedOptionId)?.scrollIntoView?.({ block: 'nearest' });
  }, [selectedOptionId]);

  const copy = useCallback(
    (id: string, plainText = false): void =>
      runInBackground(store.getState().copyClip(id, plainText ? { plainText } : {})),
    [store],
  );

  const onKeyDown = (event: KeyboardEvent<HTMLDivElement>): void => {
    const field = fieldRef.current;
    const caretAtEnd =
      field !== null &&
      field.selectionStart === field.value.length &&
      field.selectionEnd === field.value.length;
    // Keys on the field's clear button are its own.
    if (event.target !== field && event.target !== listRef.current) return;
    const place: KeyPlace = event.target !== field ? 'list' : caretAtEnd ? 'fieldEnd' : 'field';
    const command = timelineCommand(event, place);
    if (command === undefined) return;
    event.preventDefault();
    switch (command.kind) {
      case 'move': {
        const option = selectedOptionId ? document.getElementById(selectedOptionId) : null;
        select(movedIndex(selectedIndex, command.move, total, pageOf(option)));
        return;
      }
      case 'copy': {
        const index = command.index ?? selectedIndex;
        const clip = ordered[index];
        if (clip === undefined) return;
        select(index);
        copy(clip.id, command.plainText === true);
        return;
      }
      case 'open':
        if (selected) onOpenClip(selected.id);
        return;
      case 'trash':
        if (selected) onDeleteClip(selected.id);
        return;
      case 'type':
        onSearchChange(search + command.text);
        field?.focus();
        return;
    }
  };

  // Read by the click handler, which stays the same so that entries are not drawn again.
  const latest = useRef({ search, ordered });
  useEffect(() => {
    latest.current = { search, ordered };
  });
  const openEntry = useCallback(
    (id: string): void => {
      const { search: searchNow, ordered: orderedNow } = latest.current;
      setSelection({
        search: searchNow,
        id,
        index: orderedNow.findIndex((clip) => clip.id === id),
      });
      onOpenClip(id);
    },
    [onOpenClip],
  );

  return (
    <div className="timeline" onKeyDown={onKeyDown}>
      <SearchField
        className="search-field--timeline"
        inputRef={fieldRef}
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
        <div
          ref={listRef}
          className="timeline-list"
          role="listbox"
          aria-label="Clipboard items"
          tabIndex={0}
          aria-activedescendant={selectedOptionId}
        >
          {shown.map((group) => (
            <div
              key={group.label}
              className="timeline-group"
              role="group"
              aria-labelledby={`${listId}-${group.label}`}
            >
              <div id={`${listId}-${group.label}`} className="timeline-group__heading">
                {group.label}
              </div>
              {group.clips.map((clip) => (
                <TimelineEntry
                  key={clip.id}
                  clip={clip}
                  source={showSource ? clip.sourceApplication : undefined}
                  optionId={optionId(clip.id)}
                  selected={clip.id === selected?.id}
                  clockTime={clockTime(clip.updatedAt)}
                  relativeTime={relativeTime(clip.lastCopiedAt)}
                  detection={clip.contentType === 'image' ? undefined : detect(clip.rawContent)}
                  onOpen={openEntry}
                  onCopy={copy}
                  onDelete={onDeleteClip}
                />
              ))}
            </div>
          ))}
        </div>
      )}
      {count < total && <div ref={endRef} className="timeline__more" aria-hidden="true" />}
    </div>
  );
}
