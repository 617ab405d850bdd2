// Locale date texts of the timeline entries and the clip modal.

import { relativeTime, SHORT_DATE } from '../../model';

const CLOCK_TIME: Intl.DateTimeFormatOptions = { hour: 'numeric', minute: '2-digit' };

export function clockTime(timestamp: string): string {
  return new Date(timestamp).toLocaleTimeString(undefined, CLOCK_TIME);
}

/** The date texts of the timeline's entries in one drawing of it. */
export interface EntryDates {
  clockTime(timestamp: string): string;
  relativeTime(timestamp: string): string;
}

/**
 * Entry dates sharing their locale formatters, which are slow to build: made afresh for
 * each drawing, so they always have the user's locale and time zone of the moment.
 */
export function entryDates(now = Date.now()): EntryDates {
  let clock: Intl.DateTimeFormat | undefined;
  let shortDate: Intl.DateTimeFormat | undefined;
  return {
    clockTime(timestamp) {
      const date = new Date(timestamp);
      if (Number.isNaN(date.getTime())) return clockTime(timestamp);
      clock ??= new Intl.DateTimeFormat(undefined, CLOCK_TIME);
      return clock.format(date);
    },
    relativeTime(timestamp) {
      shortDate ??= new Intl.DateTimeFormat(undefined, SHORT_DATE);
      return relativeTime(timestamp, now, shortDate);
    },
  };
}

export function fullDateTime(timestamp: string): string {
  return new Date(timestamp).toLocaleString(undefined, {
    weekday: 'long',
    month: 'long',
    day: 'numeric',
    year: 'numeric',
    hour: 'numeric',
    minute: '2-digit',
  });
}
