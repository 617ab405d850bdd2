import { isNote } from '../../model';
import type { Clip } from '../../model';

/** The notes the sticky surface offers: not trashed, not snippets, most recently edited first. */
export function liveNotes(clips: readonly Clip[]): Clip[] {
  return clips
    .filter((clip) => clip.deletedAt === undefined && !clip.isSnippet && isNote(clip))
    .sort((a, b) => (a.updatedAt < b.updatedAt ? 1 : a.updatedAt > b.updatedAt ? -1 : 0));
}
