// The timeline's day groups cut to what is drawn.

import type { DayGroup } from '../../model';

/** The groups cut after their first `count` clips in all. */
export function leadingGroups(groups: readonly DayGroup[], count: number): DayGroup[] {
  const leading: DayGroup[] = [];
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
