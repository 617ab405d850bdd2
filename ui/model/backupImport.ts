// Turns the items of a backup into fresh clips: only content, title, tags, flags,
// colour and (where free) the id are taken from it.

import type { Clip } from './clip';
import { buildClip } from './clip';
import type { Settings } from './settings';
import { cutAtCharBoundary } from './text';

const TITLE_LIMIT = 512;
const TAG_LIMIT = 100;
const TAG_COUNT = 50;

interface BackupItem {
  rawContent: string;
  title: string;
  contentType: string;
  [key: string]: unknown;
}

function isBackupItem(item: unknown): item is BackupItem {
  if (typeof item !== 'object' || item === null) return false;
  const { rawContent, title, contentType } = item as Record<string, unknown>;
  return (
    typeof rawContent === 'string' && typeof title === 'string' && typeof contentType === 'string'
  );
}

function backupTags(tags: unknown): string[] {
  if (!Array.isArray(tags)) return [];
  return tags
    .filter((tag): tag is string => typeof tag === 'string' && tag.length <= TAG_LIMIT)
    .slice(0, TAG_COUNT);
}

/** The accepted items as new records; an id already taken gets a fresh one. */
export function clipsFromBackup(
  items: unknown,
  takenIds: ReadonlySet<string>,
  settings: Pick<Settings, 'sensitiveDetection'>,
): Clip[] {
  const ids = new Set(takenIds);
  const accepted: Clip[] = [];
  for (const item of Array.isArray(items) ? items : []) {
    if (!isBackupItem(item)) continue;
    // The core accepts only text here; another value would end the whole import.
    const source = typeof item.sourceApplication === 'string' ? item.sourceApplication : undefined;
    const fresh = buildClip(item.rawContent, settings, source);
    const id =
      typeof item.id === 'string' && item.id !== '' && !ids.has(item.id) ? item.id : fresh.id;
    ids.add(id);
    accepted.push({
      ...fresh,
      id,
      title: cutAtCharBoundary(item.title, TITLE_LIMIT) || fresh.title,
      isFavorite: Boolean(item.isFavorite),
      tags: backupTags(item.tags),
      isSnippet: Boolean(item.isSnippet),
      ...(typeof item.color === 'string' ? { color: item.color } : {}),
    });
  }
  return accepted;
}
