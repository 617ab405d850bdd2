// The history search and the timeline's day groups, with everything they keep between keystrokes.

import { detectionLifetime, detectionRegistry, localZone, searchKeyReader } from '../../detection';
import type { Detection, SearchKeyReading } from '../../detection';
import type { Clip } from '../clip';
import { isNote } from '../clip';
import { CreationDayLabels } from '../timeLabels';
import type { Labelling } from '../timeLabels';
import { haystackOf, holds } from './haystack';
import type { Haystack } from './haystack';
import { matchesFilter } from './matchesFilter';
import { RecentCache } from './recentCache';
import { sieve } from './textSignature';

export interface SearchResult {
  clips: Clip[];
  /** Why a regular expression could not be used. */
  error?: string;
}

export interface DayGroup {
  label: string;
  clips: Clip[];
}

export const INVALID_PATTERN = 'Invalid regular expression';

/**
 * The query as a case-blind regular expression, or why it is not one. ^ and $ hold at
 * every line, since a clip's content, its recognised text and its key are searched as lines.
 */
export function searchPattern(query: string): RegExp | { error: string } {
  try {
    return new RegExp(query.trim(), 'im');
  } catch (error) {
    return { error: error instanceof Error && error.message ? error.message : INVALID_PATTERN };
  }
}

type KeyReader = (text: string) => SearchKeyReading;

/**
 * The clips of one history list that pass one filter, with what is known of each by its
 * position in the list, so that a keystroke walks arrays. A history list is never changed
 * in place: a change makes a new one.
 */
interface FilteredList {
  clips: Clip[];
  /** Search texts as last read. */
  texts: (Haystack | undefined)[];
  /** Which clips are notes, which the timeline leaves out; made at its first reading. */
  notes?: boolean[];
  /** Creation day labels in the labelling they were read in. */
  days?: { labelling: Labelling; labels: (string | undefined)[] };
}

interface PlainSearch {
  list: FilteredList;
  zone: string;
  needle: string;
  /** Positions in the list of the clips found. */
  found: number[];
  /** Positions of the clips whose key follows the clock (tokens), read again every time. */
  moving: number[];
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

function clipsAt(list: FilteredList, positions: Iterable<number>): Clip[] {
  const clips: Clip[] = [];
  for (const at of positions) {
    const clip = list.clips[at];
    if (clip !== undefined) clips.push(clip);
  }
  return clips;
}

function regexSearchText(clip: Clip, key: string): string {
  return `${clip.rawContent}\n${clip.ocrText ?? ''}\n${key}`;
}

/**
 * Searches history lists as the user types, keeping what each keystroke works out for the
 * next: each clip's search text while its key holds, the filtered lists, the last plain
 * search, the creation day labels and the detections the timeline draws. Clip records and
 * history lists are never changed in place, so what is kept by record or by list stays
 * true. One index serves one history store.
 */
export class SearchIndex {
  readonly #haystacks = new WeakMap<Clip, Haystack>();
  readonly #lists = new WeakMap<readonly Clip[], Map<string, FilteredList>>();
  /** The last plain search, which the next keystroke usually extends. */
  #lastPlainSearch: PlainSearch | undefined;
  readonly #creationDays = new CreationDayLabels();
  /** Room for the detections of what the timeline draws, again at every keystroke. */
  readonly #drawn = new RecentCache<string, { detection: Detection; zone?: string }>(200);

  /** The clips that pass the filter and the query, in their given order. */
  searchClips(
    clips: readonly Clip[],
    filterId: string,
    query: string,
    regexMode: boolean,
  ): SearchResult {
    const list = this.#filtered(clips, filterId);
    const found = this.#positions(list, query, regexMode);
    return 'error' in found ? { clips: [], error: found.error } : { clips: clipsAt(list, found) };
  }

  /**
   * The timeline of a search: the clips of the "all" filter it finds, notes left out,
   * grouped by `dayLabel` of their creation. Groups come in the order of their first clip,
   * and keep the clips in their order. A query that is no regular expression finds nothing.
   */
  dayGroups(
    clips: readonly Clip[],
    query: string,
    { regexMode = false, now = Date.now() }: { regexMode?: boolean; now?: number } = {},
  ): DayGroup[] {
    const list = this.#filtered(clips, 'all');
    const found = this.#positions(list, query, regexMode);
    const positions = 'error' in found ? [] : found;
    const { labelling, labelOf } = this.#creationDays.at(now);
    list.notes ??= list.clips.map(isNote);
    if (list.days?.labelling !== labelling) {
      list.days = { labelling, labels: list.clips.map(() => undefined) };
    }
    const { notes } = list;
    const { labels } = list.days;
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
  }

  /**
   * Makes the plain search's texts of the clips from `start` on, while `hasTime` allows,
   * so that the first keystroke finds them made; returns the index it stopped at.
   */
  prepare(clips: readonly Clip[], start: number, hasTime: () => boolean): number {
    const zone = localZone();
    const keyOf = searchKeyReader(zone);
    let index = start;
    for (; index < clips.length && hasTime(); index += 1) {
      const clip = clips[index];
      if (clip !== undefined && matchesFilter(clip, 'all')) this.#haystack(clip, keyOf, zone);
    }
    return index;
  }

  /**
   * The winning detections of one drawing, kept by text for the next: a date's only while
   * the locale and time zone it was written in stay (read once per drawing, at the first
   * date), a token's never. Callers only read a detection, never change it.
   */
  detectionReader(): (text: string) => Detection {
    let zone: string | undefined;
    const zoneNow = (): string => (zone ??= localZone());
    const drawn = this.#drawn;
    return (text) => {
      const kept = drawn.get(text);
      if (kept !== undefined && (kept.zone === undefined || kept.zone === zoneNow())) {
        return kept.detection;
      }
      const detection = detectionRegistry.detect(text);
      const lifetime = detectionLifetime(detection);
      if (lifetime === 'clock') return detection;
      drawn.set(text, lifetime === 'zone' ? { detection, zone: zoneNow() } : { detection });
      return detection;
    };
  }

  #filtered(clips: readonly Clip[], filterId: string): FilteredList {
    let lists = this.#lists.get(clips);
    if (lists === undefined) {
      lists = new Map();
      this.#lists.set(clips, lists);
    }
    let list = lists.get(filterId);
    if (list === undefined) {
      const passing = clips.filter((clip) => matchesFilter(clip, filterId));
      list = { clips: passing, texts: passing.map(() => undefined) };
      lists.set(filterId, list);
    }
    return list;
  }

  /** The search text of `clip`, kept with the clip while it holds. */
  #haystack(clip: Clip, keyOf: KeyReader, zone: string): Haystack {
    const kept = this.#haystacks.get(clip);
    if (kept !== undefined && holds(kept, zone)) return kept;
    const made = haystackOf(clip, keyOf(clip.rawContent), kept);
    if (made !== kept) this.#haystacks.set(clip, made);
    return made;
  }

  /** The search text of the clip at `at` in the list, kept there too. */
  #haystackAt(
    list: FilteredList,
    at: number,
    clip: Clip,
    keyOf: KeyReader,
    zone: string,
  ): Haystack {
    const kept = list.texts[at];
    if (kept !== undefined && holds(kept, zone)) return kept;
    const made = this.#haystack(clip, keyOf, zone);
    list.texts[at] = made;
    return made;
  }

  /** The positions in the list that a search finds, or why a regular expression cannot be used. */
  #positions(
    list: FilteredList,
    query: string,
    regexMode: boolean,
  ): Iterable<number> | { error: string } {
    const trimmed = query.trim();
    if (!regexMode || trimmed === '') return this.#plainPositions(list, trimmed);
    const pattern = searchPattern(trimmed);
    if (!(pattern instanceof RegExp)) return pattern;
    const zone = localZone();
    const keyOf = searchKeyReader(zone);
    const found: number[] = [];
    list.clips.forEach((clip, at) => {
      const { key } = this.#haystackAt(list, at, clip, keyOf, zone);
      if (pattern.test(regexSearchText(clip, key))) found.push(at);
    });
    return found;
  }

  /** The positions in the list that a plain search finds; all of them for a blank query. */
  #plainPositions(list: FilteredList, trimmed: string): Iterable<number> {
    if (trimmed === '') return list.clips.keys();
    return this.#plainSearch(list, trimmed.toLocaleLowerCase(), localZone());
  }

  /**
   * A text holding the new needle holds any part of it, so when the needle extends the last
   * one over the same list in the same zone, only the clips found then can match, with those
   * whose key follows the clock (a token's expiry); those are looked at again too.
   */
  #plainSearch(list: FilteredList, needle: string, zone: string): readonly number[] {
    const keyOf = searchKeyReader(zone);
    const mayHold = sieve(needle);
    // The sieve answers a needle of one ASCII character exactly.
    const oneCharacter = needle.length === 1 && needle.charCodeAt(0) < 128;
    const last = this.#lastPlainSearch;
    const found: number[] = [];
    const look = (at: number): Haystack | undefined => {
      const clip = list.clips[at];
      if (clip === undefined) return undefined;
      const haystack = this.#haystackAt(list, at, clip, keyOf, zone);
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
        if (look(at)?.lifetime === 'clock') moving.push(at);
      }
    }
    this.#lastPlainSearch = { list, zone, needle, found, moving };
    return found;
  }
}
