// The timeline's pure helpers: history filters and search, time labels, display texts.

import { inOneRun, localZone, maskSecret, searchKeyReader } from '../detection';
import type { SearchKeyReading } from '../detection';
import type { Clip } from './clip';
import { isNote } from './clip';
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

/** Of one shape, as each keystroke reads thousands of them. */
interface Haystack {
  key: string;
  lasting: boolean;
  zone: string | undefined;
  text: string;
  /** The text's characters and pairs of them, as `signature` records them. */
  signature: Int32Array;
}

// A signature records which ASCII characters a text holds (exactly, one bit each) and,
// hashed into 256 bits, which pairs of adjacent characters. A text cannot hold a needle
// whose signature has a bit its own lacks, so most texts are passed over without being
// read; a needle of one ASCII character is answered by its bit alone.
const CHAR_WORDS = 4;
const SIGNATURE_WORDS = CHAR_WORDS + 8;

function setBit(bits: Int32Array, bit: number): void {
  const word = bit >> 5;
  bits[word] = (bits[word] ?? 0) | (1 << (bit & 31));
}

function signature(text: string): Int32Array {
  const bits = new Int32Array(SIGNATURE_WORDS);
  let previous = -1;
  for (let at = 0; at < text.length; at += 1) {
    const code = text.charCodeAt(at);
    if (code < 128) setBit(bits, code);
    if (previous >= 0) {
      const pair = (previous * 31 + code) & 255;
      setBit(bits, CHAR_WORDS * 32 + pair);
    }
    previous = code;
  }
  return bits;
}

/** Whether a text of that signature may hold the needle: a test of the needle's bits only. */
function sieve(needle: string): (text: Int32Array) => boolean {
  const bits = signature(needle);
  const words: number[] = [];
  const wanted: number[] = [];
  bits.forEach((word, index) => {
    if (word === 0) return;
    words.push(index);
    wanted.push(word);
  });
  return (text) => {
    for (let at = 0; at < words.length; at += 1) {
      const word = wanted[at] ?? 0;
      if (((text[words[at] ?? 0] ?? 0) & word) !== word) return false;
    }
    return true;
  };
}

/**
 * The lower-cased text a plain search matches each clip against, kept while the clip's
 * search key stays the same. Clip records are never changed in place: a change makes a new one.
 */
const haystacks = new WeakMap<Clip, Haystack>();

type KeyReader = (text: string) => SearchKeyReading;

/** Whether a kept text still holds in `zone`: a date's only in the zone it was written in. */
function holds(kept: Haystack, zone: string): boolean {
  return kept.lasting || kept.zone === zone;
}

/** Whether a text must be read again at every search: its key follows the clock. */
function followsClock(kept: Haystack): boolean {
  return !kept.lasting && kept.zone === undefined;
}

function plainHaystack(clip: Clip, keyOf: KeyReader, zone: string): Haystack {
  const kept = haystacks.get(clip);
  if (kept !== undefined && holds(kept, zone)) return kept;
  const reading = keyOf(clip.rawContent);
  if (kept?.key === reading.key && kept.zone === reading.zone) return kept;
  if (kept?.key === reading.key) {
    const moved = {
      key: kept.key,
      lasting: reading.lasting,
      zone: reading.zone,
      text: kept.text,
      signature: kept.signature,
    };
    haystacks.set(clip, moved);
    return moved;
  }
  const text = [
    clip.title,
    clip.rawContent,
    clip.ocrText,
    clip.tags.join(' '),
    clip.sourceApplication,
    reading.key,
  ]
    .filter((part) => part !== undefined && part !== '')
    .join('\n')
    .toLocaleLowerCase();
  const made = {
    key: reading.key,
    lasting: reading.lasting,
    zone: reading.zone,
    text,
    signature: signature(text),
  };
  haystacks.set(clip, made);
  return made;
}

function regexSearchText(clip: Clip, keyOf: KeyReader): string {
  return `${clip.rawContent}\n${clip.ocrText ?? ''}\n${keyOf(clip.rawContent).key}`;
}

/**
 * The clips of one history list that pass one filter, with their search texts as last read,
 * so that a keystroke walks two arrays. A history list is never changed in place either.
 */
interface FilteredList {
  clips: Clip[];
  texts: (Haystack | undefined)[];
  /** For the timeline: which clips are notes, and the creation day labels as last read. */
  notes?: boolean[];
  days?: { labelling: Labelling; labels: (string | undefined)[] };
}

const filteredLists = new WeakMap<readonly Clip[], Map<string, FilteredList>>();

function filteredList(clips: readonly Clip[], filterId: string): FilteredList {
  let lists = filteredLists.get(clips);
  if (lists === undefined) {
    lists = new Map();
    filteredLists.set(clips, lists);
  }
  let list = lists.get(filterId);
  if (list === undefined) {
    const passing = clips.filter((clip) => matchesFilter(clip, filterId));
    list = { clips: passing, texts: passing.map(() => undefined) };
    lists.set(filterId, list);
  }
  return list;
}

/** The search text of `clip`, at `at` in the list. */
function haystackAt(
  list: FilteredList,
  at: number,
  clip: Clip,
  keyOf: KeyReader,
  zone: string,
): Haystack {
  const kept = list.texts[at];
  if (kept !== undefined && holds(kept, zone)) return kept;
  const made = plainHaystack(clip, keyOf, zone);
  list.texts[at] = made;
  return made;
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
  const zone = localZone();
  const keyOf = searchKeyReader(zone);
  let index = start;
  inOneRun(() => {
    for (; index < clips.length && hasTime(); index += 1) {
      const clip = clips[index];
      if (clip !== undefined && matchesFilter(clip, 'all')) plainHaystack(clip, keyOf, zone);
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

/** The positions in either of two ascending lists, ascending. */
function union(first: readonly number[], second: readonly number[]): readonly number[] {
  if (second.length === 0) return first;
  const merged: number[] = [];
  for (let i = 0, j = 0; i < first.length || j < second.length;) {
    const a = first[i] ?? Infinity;
    const b = second[j] ?? Infinity;
    merged.push(Math.min(a, b));
    if (a <= b) i += 1;
    if (b <= a) j += 1;
  }
  return merged;
}

interface PlainSearch {
  list: FilteredList;
  zone: string;
  needle: string;
  /** Positions in the list of the clips found. */
  found: number[];
  /** Positions of the clips whose text follows the clock (tokens), read again every time. */
  moving: number[];
}

/** The last plain search, which the next keystroke usually extends. */
let lastPlainSearch: PlainSearch | undefined;

/**
 * A text holding the new needle holds any part of it, so when the needle extends the last
 * one over the same list in the same zone, only the clips found then can match, with those
 * whose text follows the clock (a token's expiry); those are looked at again too.
 */
function plainSearch(
  list: FilteredList,
  query: string,
  keyOf: KeyReader,
  zone: string,
): readonly number[] {
  const needle = query.toLocaleLowerCase();
  const mayHold = sieve(needle);
  const oneCharacter = needle.length === 1 && needle.charCodeAt(0) < 128;
  const last = lastPlainSearch;
  const found: number[] = [];
  const look = (at: number): Haystack | undefined => {
    const clip = list.clips[at];
    if (clip === undefined) return undefined;
    const haystack = haystackAt(list, at, clip, keyOf, zone);
    if (mayHold(haystack.signature) && (oneCharacter || haystack.text.includes(needle))) {
      found.push(at);
    }
    return haystack;
  };
  let moving: number[] = [];
  if (
    last !== undefined &&
    last.list === list &&
    last.zone === zone &&
    needle.includes(last.needle)
  ) {
    moving = last.moving;
    for (const at of union(last.found, moving)) look(at);
  } else {
    for (let at = 0; at < list.clips.length; at += 1) {
      const haystack = look(at);
      if (haystack !== undefined && followsClock(haystack)) moving.push(at);
    }
  }
  lastPlainSearch = { list, zone, needle, found, moving };
  return found;
}

/** The positions in the list that a plain search finds; all of them for a blank query. */
function plainPositions(list: FilteredList, query: string): Iterable<number> {
  const trimmed = query.trim();
  if (trimmed === '') return list.clips.keys();
  const zone = localZone();
  return plainSearch(list, trimmed, searchKeyReader(zone), zone);
}

function clipsAt(list: FilteredList, positions: Iterable<number>): Clip[] {
  const clips: Clip[] = [];
  for (const at of positions) {
    const clip = list.clips[at];
    if (clip !== undefined) clips.push(clip);
  }
  return clips;
}

function searchAll(
  clips: readonly Clip[],
  filterId: string,
  query: string,
  regexMode: boolean,
): SearchResult {
  const list = filteredList(clips, filterId);
  const trimmed = query.trim();
  if (!regexMode || trimmed === '') return { clips: clipsAt(list, plainPositions(list, query)) };
  const keyOf = searchKeyReader();
  let pattern: RegExp;
  try {
    pattern = new RegExp(trimmed, 'i');
  } catch (error) {
    const message = error instanceof Error ? error.message : '';
    return { clips: [], error: message || 'Invalid regular expression' };
  }
  return { clips: list.clips.filter((clip) => pattern.test(regexSearchText(clip, keyOf))) };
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

function localDate(date: Date): string {
  return `${date.getFullYear()}-${date.getMonth()}-${date.getDate()}`;
}

/** Day labels as they read at one time: in one locale and zone, with one today and yesterday. */
interface Labelling {
  key: string;
  /** Labels by local date. */
  labels: Map<string, string>;
}

/** The labelling of the last pass, kept while it still holds. */
let labelling: Labelling | undefined;

/** Each clip's creation day label, with the labelling it belongs to. */
const creationDays = new WeakMap<Clip, { labelling: Labelling; label: string }>();

/**
 * `dayLabel` of the creation of many clips at one instant, as the timeline labels its
 * groups: writing a date out in the user's locale is slow, and a history has far fewer
 * days than clips. The locale and time zone cannot change while one script runs. A clip's
 * label is kept until the zone or the day changes: clip records are never changed in place.
 */
export function creationDayLabeler(now = Date.now()): (clip: Clip) => string {
  return labeller(now).labelOf;
}

function labeller(now: number): { labelling: Labelling; labelOf: (clip: Clip) => string } {
  const today = new Date(now);
  const yesterday = new Date(now - DAY_MS);
  const key = `${localZone()} ${localDate(today)} ${localDate(yesterday)}`;
  if (labelling?.key !== key) labelling = { key, labels: new Map() };
  const current = labelling;
  let format: Intl.DateTimeFormat | undefined;
  // The same text as dayLabel, with one formatter for the whole pass.
  const dayOf = (date: Date): string => {
    if (sameLocalDate(date, today)) return 'Today';
    if (sameLocalDate(date, yesterday)) return 'Yesterday';
    if (Number.isNaN(date.getTime())) return 'Invalid Date';
    format ??= new Intl.DateTimeFormat(undefined, DAY_FORMAT);
    return format.format(date);
  };
  const labelOf = (clip: Clip): string => {
    const kept = creationDays.get(clip);
    if (kept?.labelling === current) return kept.label;
    const date = new Date(clip.createdAt);
    const day = localDate(date);
    let label = current.labels.get(day);
    if (label === undefined) {
      label = dayOf(date);
      current.labels.set(day, label);
    }
    creationDays.set(clip, { labelling: current, label });
    return label;
  };
  return { labelling: current, labelOf };
}

export interface DayGroup {
  label: string;
  clips: Clip[];
}

/**
 * The timeline of a plain search: the clips of the "all" filter it finds, notes left out,
 * grouped by `dayLabel` of their creation. Groups come in the order of their first clip,
 * and keep the clips in their order. Works on the list's positions: a keystroke reads
 * thousands of results, and each clip record has fields of its own.
 */
export function searchByCreationDay(
  clips: readonly Clip[],
  query: string,
  now = Date.now(),
): DayGroup[] {
  return inOneRun(() => {
    const list = filteredList(clips, 'all');
    const positions = plainPositions(list, query);
    const { labelling, labelOf } = labeller(now);
    if (list.days?.labelling !== labelling) {
      list.days = { labelling, labels: list.clips.map(() => undefined) };
    }
    const { labels } = list.days;
    const notes = (list.notes ??= list.clips.map(isNote));
    const groups = new Map<string, Clip[]>();
    // Clips of one day mostly come together: the group of the last one is at hand.
    let last: DayGroup | undefined;
    for (const at of positions) {
      const clip = list.clips[at];
      // Notes live on the dashboard and the sticky note, never in the timeline.
      if (clip === undefined || notes[at] === true) continue;
      let label = labels[at];
      if (label === undefined) {
        label = labelOf(clip);
        labels[at] = label;
      }
      if (last?.label !== label) {
        let grouped = groups.get(label);
        if (grouped === undefined) {
          grouped = [];
          groups.set(label, grouped);
        }
        last = { label, clips: grouped };
      }
      last.clips.push(clip);
    }
    return [...groups].map(([label, grouped]) => ({ label, clips: grouped }));
  });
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
