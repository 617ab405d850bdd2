import { creationDayLabeler, isNote, searchClips } from '../../model';
import type { Clip } from '../../model';

export interface TimelineGroup {
  label: string;
  clips: Clip[];
}

/**
 * The timeline's entries for a search, grouped by the day each clip was created. Groups come
 * in the order of their first clip, so a clip copied again today can keep an older heading on top.
 */
export function timelineGroups(
  clips: readonly Clip[],
  search: string,
  now = Date.now(),
): TimelineGroup[] {
  const groups = new Map<string, Clip[]>();
  const labelOf = creationDayLabeler(now);
  // Clips of one day mostly come together: the group of the last one is at hand.
  let last: { label: string; clips: Clip[] } | undefined;
  for (const clip of searchClips(clips, 'all', search, false).clips) {
    // Notes live on the dashboard and the sticky note, never in the timeline.
    if (isNote(clip)) continue;
    const label = labelOf(clip);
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

/** The groups cut after their first `count` clips in all. */
export function leadingGroups(groups: readonly TimelineGroup[], count: number): TimelineGroup[] {
  const leading: TimelineGroup[] = [];
  let left = count;
  for (const group of groups) {
    if (left <= 0) break;
    leading.push(
      group.clips.length <= left ? group : { ...group, clips: group.clips.slice(0, left) },
    );
    left -= group.clips.length;
  }
  return leading;
}

export function entryCount(groups: readonly TimelineGroup[]): number {
  return groups.reduce((total, group) => total + group.clips.length, 0);
}
