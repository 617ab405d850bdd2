// The timeline: search results grouped by creation day, and the texts entries show.

import { maskSecret } from '../detection';
import type { Clip } from './clip';
import { isNote } from './clip';
import { filteredList, plainPositions } from './clipSearch';
import type { FilteredList } from './clipSearch';
import { richToPlainText } from './richText';
import { labeller } from './timeLabels';
import type { Labelling } from './timeLabels';

export interface DayGroup {
  label: string;
  clips: Clip[];
}

/** What the timeline keeps beside a filtered list: its notes, and day labels as last read. */
interface TimelineList {
  notes: boolean[];
  days?: { labelling: Labelling; labels: (string | undefined)[] };
}

/** Kept as long as the filtered list is, by position in it. */
const timelineLists = new WeakMap<FilteredList, TimelineList>();

function timelineList(list: FilteredList): TimelineList {
  let kept = timelineLists.get(list);
  if (kept === undefined) {
    kept = { notes: list.clips.map(isNote) };
    timelineLists.set(list, kept);
  }
  return kept;
}

/**
 * The timeline of a plain search: the clips of the "all" filter it finds, notes left out,
 * grouped by `dayLabel` of their creation. Groups come in the order of their first clip,
 * and keep the clips in their order. Works on the list's positions: a keystroke reads
 * thousands of results, and each clip record has fields of its own.
 */
export function searchByCreationDay(
  clips: readonly Clip[],
  query: string,
  now = Date.now(),
): DayGroup[] {
  const list = filteredList(clips, 'all');
  const positions = plainPositions(list, query);
  const { labelling, labelOf } = labeller(now);
  const kept = timelineList(list);
  if (kept.days?.labelling !== labelling) {
    kept.days = { labelling, labels: list.clips.map(() => undefined) };
  }
  const { labels } = kept.days;
  const { notes } = kept;
  const groups = new Map<string, Clip[]>();
  // Clips of one day mostly come together: the group of the last one is at hand.
  let last: DayGroup | undefined;
  for (const at of positions) {
    const clip = list.clips[at];
    // Notes live on the dashboard and the sticky note, never in the timeline.
    if (clip === undefined || notes[at] === true) continue;
    let label = labels[at];
    if (label === undefined) {
      label = labelOf(clip);
      labels[at] = label;
    }
    if (last?.label !== label) {
      let grouped = groups.get(label);
      if (grouped === undefined) {
        grouped = [];
        groups.set(label, grouped);
      }
      last = { label, clips: grouped };
    }
    last.clips.push(clip);
  }
  return [...groups].map(([label, grouped]) => ({ label, clips: grouped }));
}

/** A sensitive clip is shown masked. */
export function clipDisplayText(clip: Clip): string {
  if (!clip.isSensitive) return clip.rawContent;
  const label = clip.contentType === 'otp' ? 'One-time code · ' : 'Sensitive clipboard item · ';
  return label + maskSecret(clip.rawContent);
}

export function recentClipLabel(clip: Clip): string {
  if (clip.isSensitive) return 'Protected clipboard item';
  if (clip.contentType === 'image') return 'Copied image';
  return richToPlainText(clip.rawContent).trim() || clip.title || 'Empty clipboard item';
}
