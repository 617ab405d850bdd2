// The timeline's pure helpers: history filters and search, time labels, display texts.

import { maskSecret, searchKey } from '../detection';
import type { Clip } from './clip';
import { isTrashed } from './clipList';
import { richToPlainText } from './richText';

const MINUTE_MS = 60_000;
const HOUR_MS = 3_600_000;
const DAY_MS = 86_400_000;
const WEEK_MS = 604_800_000;

const TEXT_TYPES: readonly string[] = [
  'text',
  'email',
  'phone',
  'otp',
  'password',
  'json',
  'command',
  'file',
  'other',
];
const CODE_TYPES: readonly string[] = ['code', 'json', 'command'];

export function matchesFilter(clip: Clip, filterId: string): boolean {
  if (filterId === 'trash') return isTrashed(clip);
  if (isTrashed(clip)) return false;
  switch (filterId) {
    case 'favorites':
      return clip.isFavorite;
    case 'sensitive':
      return clip.isSensitive;
    case 'all':
      return !clip.isSnippet;
    case 'text':
      return !clip.isSnippet && TEXT_TYPES.includes(clip.contentType);
    case 'code':
      return !clip.isSnippet && CODE_TYPES.includes(clip.contentType);
    case 'links':
      return !clip.isSnippet && clip.contentType === 'link';
    case 'images':
      return !clip.isSnippet && clip.contentType === 'image';
    default:
      return clip.isSnippet === true;
  }
}

export interface SearchResult {
  clips: Clip[];
  /** Why a regular expression could not be used. */
  error?: string;
}

function plainSearchText(clip: Clip): string {
  return [
    clip.title,
    clip.rawContent,
    clip.ocrText,
    clip.tags.join(' '),
    clip.sourceApplication,
    searchKey(clip.rawContent),
  ]
    .filter((part) => part !== undefined && part !== '')
    .join('\n')
    .toLocaleLowerCase();
}

function regexSearchText(clip: Clip): string {
  return `${clip.rawContent}\n${clip.ocrText ?? ''}\n${searchKey(clip.rawContent)}`;
}

/** The clips that pass the filter and the query, in their given order. */
export function searchClips(
  clips: readonly Clip[],
  filterId: string,
  query: string,
  regexMode: boolean,
): SearchResult {
  const filtered = clips.filter((clip) => matchesFilter(clip, filterId));
  const trimmed = query.trim();
  if (trimmed === '') return { clips: filtered };
  if (!regexMode) {
    const needle = trimmed.toLocaleLowerCase();
    return { clips: filtered.filter((clip) => plainSearchText(clip).includes(needle)) };
  }
  let pattern: RegExp;
  try {
    pattern = new RegExp(trimmed, 'i');
  } catch (error) {
    const message = error instanceof Error ? error.message : '';
    return { clips: [], error: message || 'Invalid regular expression' };
  }
  return { clips: filtered.filter((clip) => pattern.test(regexSearchText(clip))) };
}

export function relativeTime(timestamp: string, now = Date.now()): string {
  const elapsed = now - Date.parse(timestamp);
  if (elapsed < MINUTE_MS) return 'Just now';
  if (elapsed < HOUR_MS) return `${Math.floor(elapsed / MINUTE_MS)}m ago`;
  if (elapsed < DAY_MS) return `${Math.floor(elapsed / HOUR_MS)}h ago`;
  if (elapsed < WEEK_MS) return `${Math.floor(elapsed / DAY_MS)}d ago`;
  return new Date(timestamp).toLocaleDateString(undefined, { month: 'short', day: 'numeric' });
}

function sameLocalDate(a: Date, b: Date): boolean {
  return (
    a.getFullYear() === b.getFullYear() &&
    a.getMonth() === b.getMonth() &&
    a.getDate() === b.getDate()
  );
}

export function dayLabel(timestamp: string, now = Date.now()): string {
  const date = new Date(timestamp);
  if (sameLocalDate(date, new Date(now))) return 'Today';
  if (sameLocalDate(date, new Date(now - DAY_MS))) return 'Yesterday';
  return date.toLocaleDateString(undefined, { weekday: 'long', month: 'long', day: 'numeric' });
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
