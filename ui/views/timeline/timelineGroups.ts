import { dayLabel, isNote, searchClips } from '../../model';
import type { Clip } from '../../model';

export interface TimelineGroup {
  label: string;
  clips: Clip[];
}

/**
 * The timeline's entries for a search, grouped by the day each clip was created. Groups come
 * in the order of their first clip, so a clip copied again today can keep an older heading on top.
 */
export function timelineGroups(clips: readonly Clip[], search: string): TimelineGroup[] {
  const groups = new Map<string, Clip[]>();
  for (const clip of searchClips(clips, 'all', search, false).clips) {
    // Notes live on the dashboard and the sticky note, never in the timeline.
    if (isNote(clip)) continue;
    const label = dayLabel(clip.createdAt);
    const group = groups.get(label);
    if (group) group.push(clip);
    else groups.set(label, [clip]);
  }
  return [...groups].map(([label, grouped]) => ({ label, clips: grouped }));
}
