// Time labels: relative times, day labels, and the creation day labels of many clips.

import { localDateText, localZone } from '../detection';
import type { Clip } from './clip';

const MINUTE_MS = 60_000;
const HOUR_MS = 3_600_000;
const DAY_MS = 86_400_000;
const WEEK_MS = 604_800_000;

const SHORT_DATE: Intl.DateTimeFormatOptions = { month: 'short', day: 'numeric' };

export function relativeTime(timestamp: string, now = Date.now()): string {
  const elapsed = now - Date.parse(timestamp);
  if (elapsed < MINUTE_MS) return 'Just now';
  if (elapsed < HOUR_MS) return `${Math.floor(elapsed / MINUTE_MS)}m ago`;
  if (elapsed < DAY_MS) return `${Math.floor(elapsed / HOUR_MS)}h ago`;
  if (elapsed < WEEK_MS) return `${Math.floor(elapsed / DAY_MS)}d ago`;
  return localDateText(new Date(timestamp), SHORT_DATE);
}

function sameLocalDate(a: Date, b: Date): boolean {
  return (
    a.getFullYear() === b.getFullYear() &&
    a.getMonth() === b.getMonth() &&
    a.getDate() === b.getDate()
  );
}

const DAY_FORMAT: Intl.DateTimeFormatOptions = { weekday: 'long', month: 'long', day: 'numeric' };

/** `dayLabel` at `now` of many dates, with today and yesterday made once. */
export function dayLabeller(now: number): (date: Date) => string {
  const today = new Date(now);
  const yesterday = new Date(now - DAY_MS);
  return (date) => {
    if (sameLocalDate(date, today)) return 'Today';
    if (sameLocalDate(date, yesterday)) return 'Yesterday';
    return localDateText(date, DAY_FORMAT);
  };
}

export function dayLabel(timestamp: string, now = Date.now()): string {
  return dayLabeller(now)(new Date(timestamp));
}

function localDate(date: Date): string {
  return `${date.getFullYear()}-${date.getMonth()}-${date.getDate()}`;
}

/** Day labels as they read at one time: in one locale and zone, with one today and yesterday. */
export interface Labelling {
  key: string;
  /** Labels by local date. */
  labels: Map<string, string>;
}

/**
 * `dayLabel` of the creation of many clips at one instant, as the timeline heads its groups.
 * Writing a date out in the user's locale is slow, and a history has far fewer days than
 * clips, so labels are kept by local date while the labelling holds, and by clip until the
 * zone or the day changes (clip records are never changed in place).
 */
export class CreationDayLabels {
  #labelling: Labelling | undefined;
  readonly #byClip = new WeakMap<Clip, { labelling: Labelling; label: string }>();

  /** The labelling at `now`, and the label of a clip's creation day in it. */
  at(now: number): { labelling: Labelling; labelOf: (clip: Clip) => string } {
    const key = `${localZone()} ${localDate(new Date(now))} ${localDate(new Date(now - DAY_MS))}`;
    if (this.#labelling?.key !== key) this.#labelling = { key, labels: new Map() };
    const labelling = this.#labelling;
    const byClip = this.#byClip;
    const dayOf = dayLabeller(now);
    const labelOf = (clip: Clip): string => {
      const kept = byClip.get(clip);
      if (kept?.labelling === labelling) return kept.label;
      const date = new Date(clip.createdAt);
      const day = localDate(date);
      let label = labelling.labels.get(day);
      if (label === undefined) {
        label = dayOf(date);
        labelling.labels.set(day, label);
      }
      byClip.set(clip, { labelling, label });
      return label;
    };
    return { labelling, labelOf };
  }
}
