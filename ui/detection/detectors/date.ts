import { action } from '../action';
import { localDateText } from '../localFormats';
import { parsingDetector } from '../parsingDetector';
import type { Detection } from '../types';

type SourceType = 'Unix seconds' | 'Unix milliseconds' | 'ISO 8601';

interface PointInTime {
  sourceType: SourceType;
  instant: number;
}

/** 2000-01-01T00:00:00Z inclusive to 2100-01-01T00:00:00Z exclusive. */
const EARLIEST = 946_684_800_000;
const END = 4_102_444_800_000;
const UNIX_SECONDS = /^\d{10}$/;
const UNIX_MILLISECONDS = /^\d{13}$/;
const ISO_8601 =
  /^(\d{4})-(\d{2})-(\d{2})T(\d{2}):(\d{2})(?::(\d{2})(?:\.(\d{1,9}))?)?(?:Z|([+-])(\d{2}):?(\d{2}))$/i;

function daysInMonth(year: number, month: number): number {
  if (month === 2) {
    const leap = (year % 4 === 0 && year % 100 !== 0) || year % 400 === 0;
    return leap ? 29 : 28;
  }
  return [4, 6, 9, 11].includes(month) ? 30 : 31;
}

function readIso(text: string): number | undefined {
  const match = ISO_8601.exec(text);
  if (!match) return undefined;
  const [
    ,
    year,
    month,
    day,
    hour,
    minute,
    second = '0',
    fraction = '',
    sign,
    offsetHours = '0',
    offsetMinutes = '0',
  ] = match;
  const [y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0] = [year, month, day, hour, minute, second].map(
    Number,
  );
  if (mo < 1 || mo > 12 || d < 1 || d > daysInMonth(y, mo) || h > 23 || mi > 59 || s > 59) {
    return undefined;
  }
  const milliseconds = Number(fraction.slice(0, 3).padEnd(3, '0'));
  const offset = (Number(offsetHours) * 60 + Number(offsetMinutes)) * (sign === '-' ? -1 : 1);
  // Date.UTC would read the years 0000 to 0099 as 1900 to 1999.
  const date = new Date(0);
  date.setUTCFullYear(y, mo - 1, d);
  date.setUTCHours(h, mi, s, milliseconds);
  return date.getTime() - offset * 60_000;
}

function readPointInTime(text: string): PointInTime | undefined {
  let point: PointInTime | undefined;
  if (UNIX_SECONDS.test(text)) point = { sourceType: 'Unix seconds', instant: Number(text) * 1000 };
  else if (UNIX_MILLISECONDS.test(text)) {
    point = { sourceType: 'Unix milliseconds', instant: Number(text) };
  } else {
    const instant = readIso(text);
    if (instant !== undefined) point = { sourceType: 'ISO 8601', instant };
  }
  return point && Number.isFinite(point.instant) && point.instant >= EARLIEST && point.instant < END
    ? point
    : undefined;
}

const LOCAL_FORMAT: Intl.DateTimeFormatOptions = { dateStyle: 'medium', timeStyle: 'long' };

function dateDetection({ sourceType, instant }: PointInTime): Detection {
  const date = new Date(instant);
  const local = localDateText(date, LOCAL_FORMAT);
  const utc = date.toUTCString();
  const iso = date.toISOString();
  const unixSeconds = Math.floor(instant / 1000);
  return {
    type: 'date',
    confidence: sourceType === 'ISO 8601' ? 0.98 : 0.94,
    badge: 'DATE',
    preview: local,
    metadata: { sourceType, local, utc, iso, unixSeconds, unixMilliseconds: instant },
    availableActions: [
      action('date-copy-local', 'Local', 'clock'),
      action('date-copy-iso', 'ISO', 'calendar'),
      action('date-copy-unix', 'Unix', 'binary'),
      action('date-copy-utc', 'UTC', 'globe'),
    ],
    searchText: `date timestamp time ${[sourceType, local, utc, iso, unixSeconds, instant].join(' ')}`,
  };
}

/** Unix seconds, Unix milliseconds or an ISO 8601 date-time with offset, between 2000 and 2100. */
export const dateDetector = parsingDetector('date', 40, readPointInTime, dateDetection);
