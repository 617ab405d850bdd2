// The history list: newest lastCopiedAt first, comparing instants rather than texts.

import { ACTION_RESULT_SOURCE, isNote } from './clip';
import type { Clip } from './clip';

function lastCopied(record: unknown): number {
  const timestamp =
    typeof record === 'object' && record !== null
      ? (record as { lastCopiedAt?: unknown }).lastCopiedAt
      : undefined;
  const time = typeof timestamp === 'string' ? Date.parse(timestamp) : NaN;
  return Number.isNaN(time) ? -Infinity : time;
}

/** Sorts newest first; anything without a readable lastCopiedAt goes last. */
export function sortByLastCopied<T>(records: readonly T[]): T[] {
  // Each time is read once, not at every comparison: a history holds thousands of records.
  const timed = records.map((record) => ({ record, time: lastCopied(record) }));
  timed.sort((a, b) => b.time - a.time || 0);
  return timed.map(({ record }) => record);
}

export function isTrashed(clip: Clip): boolean {
  return clip.deletedAt !== undefined;
}

/** Puts the records in place of those with the same id; ids no longer listed are skipped. */
export function replaceClips(clips: readonly Clip[], records: readonly Clip[]): Clip[] {
  const byId = new Map(records.map((record) => [record.id, record]));
  return sortByLastCopied(clips.map((clip) => byId.get(clip.id) ?? clip));
}

/** Adds the records to the list, replacing any listed under the same id. */
export function addClips(clips: readonly Clip[], records: readonly Clip[]): Clip[] {
  const ids = new Set(records.map((record) => record.id));
  return sortByLastCopied([...records, ...clips.filter((clip) => !ids.has(clip.id))]);
}

export function removeClips(clips: readonly Clip[], ids: ReadonlySet<string>): Clip[] {
  return clips.filter((clip) => !ids.has(clip.id));
}

/** Trashed clips, the most lately trashed first. */
export function sortByDeleted(clips: readonly Clip[]): Clip[] {
  const deleted = (clip: Clip) => Date.parse(clip.deletedAt ?? '') || 0;
  return [...clips].sort((a, b) => deleted(b) - deleted(a));
}

/**
 * The applications the history's copies came from, the most recent first, each once (by
 * name without case); Scrivlet's own notes and action results are not among them.
 */
export function copiedFromApplications(clips: readonly Clip[]): string[] {
  const seen = new Map<string, string>();
  for (const clip of clips) {
    const name = clip.sourceApplication?.trim();
    if (!name || isNote(clip) || name === ACTION_RESULT_SOURCE) continue;
    const key = name.toLocaleLowerCase();
    if (!seen.has(key)) seen.set(key, name);
  }
  return [...seen.values()];
}
