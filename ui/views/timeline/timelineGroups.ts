import { searchByCreationDay } from '../../model';
import type { Clip, DayGroup } from '../../model';

/** The clips of one day heading, in the timeline's order. */
export type TimelineGroup = DayGroup;

/**
 * The timeline's entries for a search, grouped by the day each clip was created. Groups come
 * in the order of their first clip, so a clip copied again today can keep an older heading on top.
 */
export function timelineGroups(
  clips: readonly Clip[],
  search: string,
  now = Date.now(),
): TimelineGroup[] {
  return searchByCreationDay(clips, search, now);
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
