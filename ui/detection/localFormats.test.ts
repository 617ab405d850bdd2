import { expect, test } from 'vitest';
import { localDateText, localZone } from './localFormats';

const DAY: Intl.DateTimeFormatOptions = { weekday: 'long', hour: 'numeric', minute: '2-digit' };

// Formatters are kept, so a change of zone between two texts must still show.
test('local texts follow the time zone as it changes, as toLocaleString does', () => {
  const zone = process.env['TZ'] ?? '';
  try {
    for (const timeZone of ['America/New_York', 'Asia/Kolkata', 'Australia/Lord_Howe', 'UTC']) {
      process.env['TZ'] = timeZone;
      const { locale, timeZone: named } = new Intl.DateTimeFormat().resolvedOptions();
      expect(localZone()).toBe(`${locale} ${named}`);
      for (const date of [new Date('2024-05-01T23:45:00Z'), new Date('2023-12-31T19:00:00Z')]) {
        expect(localDateText(date, DAY)).toBe(date.toLocaleString(undefined, DAY));
      }
      expect(localDateText(new Date('not a date'), DAY)).toBe('Invalid Date');
    }
  } finally {
    process.env['TZ'] = zone;
  }
});
