// History filters and the search, with the texts and lists it keeps between keystrokes.

import { localZone, searchKeyReader } from '../detection';
import type { DetectionLifetime, SearchKeyReading } from '../detection';
import type { Clip } from './clip';
import { isTrashed } from './clipList';
import { signature, sieve } from './textSignature';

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
  lifetime: DetectionLifetime;
  zone: string | undefined;
  text: string;
  /** The text's characters and pairs of them, as `signature` records them. */
  signature: Int32Array;
}

/**
 * The lower-cased text a plain search matches each clip against, kept while the clip's
 * search key stays the same. Clip records are never changed in place: a change makes a new one.
 */
const haystacks = new WeakMap<Clip, Haystack>();

type KeyReader = (text: string) => SearchKeyReading;

/** Whether a kept text still holds in `zone`: a date's only in the zone it was written in. */
function holds(kept: Haystack, zone: string): boolean {
  return kept.lifetime === 'text' || (kept.lifetime === 'zone' && kept.zone === zone);
}

function plainHaystack(clip: Clip, keyOf: KeyReader, zone: string): Haystack {
  const kept = haystacks.get(clip);
  if (kept !== undefined && holds(kept, zone)) return kept;
  const reading = keyOf(clip.rawContent);
  if (kept?.key === reading.key && kept.zone === reading.zone) return kept;
  if (kept?.key === reading.key) {
    const moved = {
      key: kept.key,
      lifetime: reading.lifetime,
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
    lifetime: reading.lifetime,
    zone: reading.zone,
    text,
    signature: signature(text),
  };
  haystacks.set(clip, made);
  return made;
}

function regexSearchText(clip: Clip, key: string): string {
  return `${clip.rawContent}\n${clip.ocrText ?? ''}\n${key}`;
}

/**
 * The clips of one history list that pass one filter, with their search texts as last read,
 * so that a keystroke walks two arrays. A history list is never changed in place either.
 */
export interface FilteredList {
  clips: Clip[];
  texts: (Haystack | undefined)[];
}

const filteredLists = new WeakMap<readonly Clip[], Map<string, FilteredList>>();

export function filteredList(clips: readonly Clip[], filterId: string): FilteredList {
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
  for (; index < clips.length && hasTime(); index += 1) {
    const clip = clips[index];
    if (clip !== undefined && matchesFilter(clip, 'all')) plainHaystack(clip, keyOf, zone);
  }
  return index;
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
      if (haystack !== undefined && haystack.lifetime === 'clock') moving.push(at);
    }
  }
  lastPlainSearch = { list, zone, needle, found, moving };
  return found;
}

/** The positions in the list that a plain search finds; all of them for a blank query. */
export function plainPositions(list: FilteredList, query: string): Iterable<number> {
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

/** The clips that pass the filter and the query, in their given order. */
export function searchClips(
  clips: readonly Clip[],
  filterId: string,
  query: string,
  regexMode: boolean,
): SearchResult {
  const list = filteredList(clips, filterId);
  const trimmed = query.trim();
  if (!regexMode || trimmed === '') return { clips: clipsAt(list, plainPositions(list, query)) };
  const zone = localZone();
  const keyOf = searchKeyReader(zone);
  let pattern: RegExp;
  try {
    pattern = new RegExp(trimmed, 'i');
  } catch (error) {
    const message = error instanceof Error ? error.message : '';
    return { clips: [], error: message || 'Invalid regular expression' };
  }
  return {
    clips: list.clips.filter((clip, at) =>
      pattern.test(regexSearchText(clip, haystackAt(list, at, clip, keyOf, zone).key)),
    ),
  };
}
