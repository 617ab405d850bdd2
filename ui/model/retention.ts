// What the history lets go of: ordinary clips beyond the limit or the chosen number of days,
// images after a week, and the trash after thirty days.

import type { Clip } from './clip';
import { isImageExpired, isNote, trashClip } from './clip';
import { isTrashed, sortByLastCopied } from './clipList';
import type { ClipStorage } from './clipStorage';
import type { Settings } from './settings';
import { retentionDays } from './settings';

const DAY_MS = 86_400_000;
export const TRASH_DAYS = 30;

type KeepSettings = Pick<Settings, 'keepFavorites' | 'keepSnippets'>;

/** Favourites and snippets are let go only when the user no longer keeps them. */
function isKept(clip: Clip, settings: KeepSettings): boolean {
  return (
    isTrashed(clip) ||
    (clip.isFavorite && settings.keepFavorites !== false) ||
    (clip.isSnippet === true && settings.keepSnippets !== false)
  );
}

// Notes from elsewhere are kept; "Daily note" clips count toward the limit.
function counts(clip: Clip, settings: KeepSettings): boolean {
  return (
    !isKept(clip, settings) &&
    clip.sourceApplication !== 'Note' &&
    clip.sourceApplication !== 'Mobile note'
  );
}

/** The clips beyond the newest `maxClips` ordinary ones, moved to the trash at `at`. */
export function pruneHistory(
  clips: readonly Clip[],
  settings: Pick<Settings, 'maxClips'> & KeepSettings,
  at: string,
): Clip[] {
  return sortByLastCopied(clips.filter((clip) => counts(clip, settings)))
    .slice(Math.max(0, settings.maxClips))
    .map((clip) => trashClip(clip, at));
}

/** The clips last copied more than `retentionDays` ago, notes never, moved to the trash now. */
export function outlivedClips(
  clips: readonly Clip[],
  settings: Pick<Settings, 'retentionDays'> & KeepSettings,
  now = Date.now(),
): Clip[] {
  const days = retentionDays(settings);
  if (days === undefined) return [];
  const oldest = now - days * DAY_MS;
  const at = new Date(now).toISOString();
  return clips
    .filter(
      (clip) => !isKept(clip, settings) && !isNote(clip) && Date.parse(clip.lastCopiedAt) < oldest,
    )
    .map((clip) => trashClip(clip, at));
}

/** The clips a clearing of the history moves to the trash: all but favourites, snippets and notes. */
export function clearableClips(clips: readonly Clip[]): Clip[] {
  return clips.filter(
    (clip) => !isTrashed(clip) && !clip.isFavorite && !clip.isSnippet && !isNote(clip),
  );
}

/** Whether a trashed clip has been in the trash long enough to go for good. */
function isTrashOutdated(clip: Clip, now: number): boolean {
  const deleted = clip.deletedAt === undefined ? NaN : Date.parse(clip.deletedAt);
  return deleted <= now - TRASH_DAYS * DAY_MS;
}

/**
 * Removes for good what `outdated` selects; resolves with the ids removed.
 * A removal that fails is left for the next purge.
 */
async function removeOutdated(
  storage: ClipStorage,
  clips: readonly Clip[],
  outdated: (clip: Clip) => boolean,
): Promise<Set<string>> {
  const selected = clips.filter(outdated);
  const results = await Promise.allSettled(
    selected.map((clip) => storage.removePermanently(clip.id)),
  );
  return new Set(
    selected.filter((_, index) => results[index]?.status === 'fulfilled').map((clip) => clip.id),
  );
}

/** Removes image clips last copied a week ago or more. */
export function purgeOutdatedImages(
  storage: ClipStorage,
  clips: readonly Clip[],
  now = Date.now(),
) {
  return removeOutdated(storage, clips, (clip) => isImageExpired(clip, now));
}

/** Removes clips trashed thirty days ago or more; the storage deletes their images. */
export function purgeOutdatedTrash(storage: ClipStorage, clips: readonly Clip[], now = Date.now()) {
  return removeOutdated(storage, clips, (clip) => isTrashOutdated(clip, now));
}
