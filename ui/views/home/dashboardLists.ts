import { isNote, matchesFilter } from '../../model';
import type { Clip, SearchIndex } from '../../model';

const RECENT_LIMIT = 8;

export interface DashboardLists {
  /** Notes found, newest updatedAt first. */
  notes: Clip[];
  /** Clips found, newest lastCopiedAt first: all of them while searching, else the first eight. */
  recentClips: Clip[];
}

export interface DashboardCounts {
  notes: number;
  savedClips: number;
}

function newestFirst(clips: readonly Clip[], field: 'updatedAt' | 'lastCopiedAt'): Clip[] {
  // Each time is read once, not at every comparison: a history holds thousands of clips.
  const timed = clips.map((clip) => ({ clip, time: Date.parse(clip[field]) }));
  timed.sort((a, b) => b.time - a.time);
  return timed.map(({ clip }) => clip);
}

export function dashboardLists(
  searchIndex: SearchIndex,
  clips: readonly Clip[],
  search: string,
): DashboardLists {
  const results = searchIndex.searchClips(clips, 'all', search, false).clips;
  const found = newestFirst(
    results.filter((clip) => !isNote(clip)),
    'lastCopiedAt',
  );
  return {
    notes: newestFirst(results.filter(isNote), 'updatedAt'),
    recentClips: search.trim() === '' ? found.slice(0, RECENT_LIMIT) : found,
  };
}

/** The summary's counters, whatever the search. */
export function dashboardCounts(clips: readonly Clip[]): DashboardCounts {
  const live = clips.filter((clip) => matchesFilter(clip, 'all'));
  const notes = live.filter(isNote).length;
  return { notes, savedClips: live.length - notes };
}
