import { expect, test } from 'vitest';
import { relativeTime } from '../../model';
import { clockTime, entryDates } from './clipDates';

const NOW = Date.parse('2024-05-01T16:00:00.000Z');

test.each(['America/New_York', 'Asia/Kolkata'])(
  'entry dates sharing formatters write what each text alone writes, in %s',
  (timeZone) => {
    const zone = process.env['TZ'] ?? '';
    try {
      process.env['TZ'] = timeZone;
      const dates = entryDates(NOW);
      for (const timestamp of [
        '2024-05-01T15:59:30.000Z',
        '2024-04-30T10:00:00.000Z',
        '2024-04-02T23:45:00.000Z',
        '2023-12-31T19:00:00.000Z',
        'not a date',
      ]) {
        expect(dates.clockTime(timestamp)).toBe(clockTime(timestamp));
        expect(dates.relativeTime(timestamp)).toBe(relativeTime(timestamp, NOW));
      }
    } finally {
      process.env['TZ'] = zone;
    }
  },
);
