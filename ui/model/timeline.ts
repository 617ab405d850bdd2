// The timeline's pure helpers: history filters and search, time labels, display texts.

import { inOneRun, localZone, maskSecret, searchKeyReader } from '../detection';
import type { SearchKeyReading } from '../detection';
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

interface Haystack extends SearchKeyReading {
  text: string;
}

/**
 * The lower-cased text a plain search matches each clip against, kept while the clip's
 * search key stays the same. Clip records are never changed in place: a change makes a new one.
 */
const haystacks = new WeakMap<Clip, Haystack>();

type KeyReader = (text: string) => SearchKeyReading;

function plainSearchText(clip: Clip, keyOf: KeyReader): string {
  const kept = haystacks.get(clip);
  if (kept?.lasting) return kept.text;
  const { key, lasting } = keyOf(clip.rawContent);
  if (kept?.key === key) return kept.text;
  const text = [
    clip.title,
    clip.rawContent,
    clip.ocrText,
    clip.tags.join(' '),
    clip.sourceApplication,
    key,
  ]
    .filter((part) => part !== undefined && part !== '')
    .join('\n')
    .toLocaleLowerCase();
  haystacks.set(clip, { key, lasting, text });
  return text;
}

function regexSearchText(clip: Clip, keyOf: KeyReader): string {
  return `${clip.rawContent}\n${clip.ocrText ?? ''}\n${keyOf(clip.rawContent).key}`;
}

/**
 * Makes the plain search's texts of the clips from `start` on, while `hasTime` allows,
 * so that the first keystroke finds them made; returns the index it stopped at.
 */
export function prepareSearch(
  clips: readonly Clip[],
  start: number,
  hasTime: () => boolean,
): number {
  const keyOf = searchKeyReader();
  let index = start;
  inOneRun(() => {
    for (; index < clips.length && hasTime(); index += 1) {
      const clip = clips[index];
      if (clip !== undefined && matchesFilter(clip, 'all')) plainSearchText(clip, keyOf);
    }
  });
  return index;
}

/** The clips that pass the filter and the query, in their given order. */
export function searchClips(
  clips: readonly Clip[],
  filterId: string,
  query: string,
  regexMode: boolean,
): SearchResult {
  return inOneRun(() => searchAll(clips, filterId, query, regexMode));
}

interface PlainSearch {
  clips: readonly Clip[];
  filterId: string;
  needle: string;
  found: readonly Clip[];
  /** The clips that passed the filter and whose search text can change (dates, tokens). */
  changing: readonly Clip[];
}

/** The last plain search, which the next keystroke usually extends. */
let lastPlainSearch: PlainSearch | undefined;

/**
 * A text holding the new needle holds any part of it, so when the needle extends the last
 * one over the same list, only the clips found then can match, with those whose text may
 * have changed since (a date or a token); those are looked at again too.
 */
function plainSearch(
  clips: readonly Clip[],
  filterId: string,
  filtered: readonly Clip[],
  query: string,
  keyOf: KeyReader,
): Clip[] {
  const needle = query.toLocaleLowerCase();
  const last = lastPlainSearch;
  const extendsLast =
    last !== undefined &&
    last.clips === clips &&
    last.filterId === filterId &&
    needle.includes(last.needle);
  let candidates = filtered;
  if (extendsLast) {
    const again = new Set([...last.found, ...last.changing]);
    candidates = filtered.filter((clip) => again.has(clip));
  }
  const found = candidates.filter((clip) => plainSearchText(clip, keyOf).includes(needle));
  const changing = extendsLast
    ? last.changing
    : filtered.filter((clip) => haystacks.get(clip)?.lasting !== true);
  lastPlainSearch = { clips, filterId, needle, found, changing };
  return found;
}

function searchAll(
  clips: readonly Clip[],
  filterId: string,
  query: string,
  regexMode: boolean,
): SearchResult {
  const filtered = clips.filter((clip) => matchesFilter(clip, filterId));
  const trimmed = query.trim();
  if (trimmed === '') return { clips: filtered };
  const keyOf = searchKeyReader();
  if (!regexMode) return { clips: plainSearch(clips, filterId, filtered, trimmed, keyOf) };
  let pattern: RegExp;
  try {
    pattern = new RegExp(trimmed, 'i');
  } catch (error) {
    const message = error instanceof Error ? error.message : '';
    return { clips: [], error: message || 'Invalid regular expression' };
  }
  return { clips: filtered.filter((clip) => pattern.test(regexSearchText(clip, keyOf))) };
}

export const SHORT_DATE: Intl.DateTimeFormatOptions = { month: 'short', day: 'numeric' };

/**
 * `shortDate`, a formatter made with SHORT_DATE, spares a list building one per clip;
 * it must have been made in the same script run, so that it has the user's time zone.
 */
export function relativeTime(
  timestamp: string,
  now = Date.now(),
  shortDate?: Intl.DateTimeFormat,
): string {
  const elapsed = now - Date.parse(timestamp);
  if (elapsed < MINUTE_MS) return 'Just now';
  if (elapsed < HOUR_MS) return `${Math.floor(elapsed / MINUTE_MS)}m ago`;
  if (elapsed < DAY_MS) return `${Math.floor(elapsed / HOUR_MS)}h ago`;
  if (elapsed < WEEK_MS) return `${Math.floor(elapsed / DAY_MS)}d ago`;
  const date = new Date(timestamp);
  if (shortDate === undefined || Number.isNaN(date.getTime())) {
    return date.toLocaleDateString(undefined, SHORT_DATE);
  }
  return shortDate.format(date);
}

function sameLocalDate(a: Date, b: Date): boolean {
  return (
    a.getFullYear() === b.getFullYear() &&
    a.getMonth() === b.getMonth() &&
    a.getDate() === b.getDate()
  );
}

const DAY_FORMAT: Intl.DateTimeFormatOptions = { weekday: 'long', month: 'long', day: 'numeric' };

export function dayLabel(timestamp: string, now = Date.now()): string {
  const date = new Date(timestamp);
  if (sameLocalDate(date, new Date(now))) return 'Today';
  if (sameLocalDate(date, new Date(now - DAY_MS))) return 'Yesterday';
  return date.toLocaleDateString(undefined, DAY_FORMAT);
}

interface LocalDay {
  zone: string;
  timestamp: string;
  day: string;
}

/** The local calendar date of each clip's creation, kept with the zone it was read in. */
const creationDays = new WeakMap<Clip, LocalDay>();

/**
 * `dayLabel` of the creation of many clips at one instant, as the timeline labels its
 * groups: writing a date out in the user's locale is slow, and a history has far fewer
 * days than clips. The locale and time zone cannot change while one script runs.
 */
export function creationDayLabeler(now = Date.now()): (clip: Clip) => string {
  const zone = localZone();
  const labels = new Map<string, string>();
  const today = new Date(now);
  const yesterday = new Date(now - DAY_MS);
  let format: Intl.DateTimeFormat | undefined;
  // The same text as dayLabel, with one formatter for the whole pass.
  const labelOf = (timestamp: string): string => {
    const date = new Date(timestamp);
    if (sameLocalDate(date, today)) return 'Today';
    if (sameLocalDate(date, yesterday)) return 'Yesterday';
    if (Number.isNaN(date.getTime())) return 'Invalid Date';
    format ??= new Intl.DateTimeFormat(undefined, DAY_FORMAT);
    return format.format(date);
  };
  return (clip) => {
    let kept = creationDays.get(clip);
    if (kept?.zone !== zone || kept.timestamp !== clip.createdAt) {
      const date = new Date(clip.createdAt);
      const day = `${date.getFullYear()}-${date.getMonth()}-${date.getDate()}`;
      kept = { zone, timestamp: clip.createdAt, day };
      creationDays.set(clip, kept);
    }
    let label = labels.get(kept.day);
    if (label === undefined) {
      label = labelOf(clip.createdAt);
      labels.set(kept.day, label);
    }
    return label;
  };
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
