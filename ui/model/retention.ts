// What the history lets go of: ordinary clips beyond the limit, images after a week.

import type { Clip } from './clip';
import { isImageExpired, trashClip } from './clip';
import { isTrashed, sortByLastCopied } from './clipList';
import type { ClipStorage } from './clipStorage';

// Favourites, snippets and notes from elsewhere are kept; "Daily note" clips count.
function counts(clip: Clip): boolean {
  return (
    !isTrashed(clip) &&
    !clip.isFavorite &&
    !clip.isSnippet &&
    clip.sourceApplication !== 'Note' &&
    clip.sourceApplication !== 'Mobile note'
  );
}

/** The clips beyond the newest `maxClips` ordinary ones, moved to the trash at `at`. */
export function pruneHistory(clips: readonly Clip[], maxClips: number, at: string): Clip[] {
  return sortByLastCopied(clips.filter(counts))
    .slice(Math.max(0, maxClips))
    .map((clip) => trashClip(clip, at));
}

/**
 * Removes image clips last copied a week ago or more; resolves with the ids removed.
 * A removal that fails is left for the next purge.
 */
export async function purgeOutdatedImages(
  storage: ClipStorage,
  clips: readonly Clip[],
  now = Date.now(),
): Promise<Set<string>> {
  const outdated = clips.filter((clip) => isImageExpired(clip, now));
  const results = await Promise.allSettled(
    outdated.map((clip) => storage.removePermanently(clip.id)),
  );
  return new Set(
    outdated.filter((_, index) => results[index]?.status === 'fulfilled').map((clip) => clip.id),
  );
}
