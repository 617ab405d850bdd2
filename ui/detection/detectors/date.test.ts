import { describe, expect, test } from 'vitest';
import { dateDetector } from './date';

describe('date detector', () => {
  test.each([
    ['0946684800', 'Unix seconds', 946684800000],
    ['4102444799', 'Unix seconds', 4102444799000],
    ['0946684800000', 'Unix milliseconds', 946684800000],
    ['4102444799999', 'Unix milliseconds', 4102444799999],
    ['2024-02-29T10:00Z', 'ISO 8601', Date.UTC(2024, 1, 29, 10)],
    ['2000-02-29t10:00z', 'ISO 8601', Date.UTC(2000, 1, 29, 10)],
    ['2024-01-01T10:00:00.123+01:00', 'ISO 8601', Date.UTC(2024, 0, 1, 9, 0, 0, 123)],
    ['2024-01-01T10:00:00.1239999-0130', 'ISO 8601', Date.UTC(2024, 0, 1, 11, 30, 0, 123)],
    ['2024-01-01T00:30:59.5-00:45', 'ISO 8601', Date.UTC(2024, 0, 1, 1, 15, 59, 500)],
  ])('%s is a date of kind %s', (text, sourceType, instant) => {
    expect(dateDetector.detect(text)?.metadata).toMatchObject({
      sourceType,
      unixMilliseconds: instant,
      unixSeconds: Math.floor(instant / 1000),
      iso: new Date(instant).toISOString(),
    });
  });

  test.each([
    '0946684799',
    '4102444800',
    '0946684799999',
    '4102444800000',
    '12345678901',
    '123456789012',
    '2023-02-29T10:00Z',
    '1900-02-29T10:00Z',
    '2024-04-31T10:00Z',
    '2024-01-01T24:00Z',
    '2024-01-01T10:60Z',
    '2024-01-01T10:00:60Z',
    '2024-01-01T10:00',
    '2024-01-01',
    '2024-01-01 10:00Z',
    '1999-12-31T23:59:59.999Z',
    '2100-01-01T00:00Z',
    '2099-12-31T23:30-01:00',
    '0099-06-01T00:00Z',
  ])('%s is not a date', (text) => {
    expect(dateDetector.canDetect(text)).toBe(false);
  });

  test('a date carries every notation and the four copy actions', () => {
    const detection = dateDetector.detect('2024-03-05T14:30:00Z');
    const local = new Intl.DateTimeFormat(undefined, {
      dateStyle: 'medium',
      timeStyle: 'long',
    }).format(Date.UTC(2024, 2, 5, 14, 30));
    expect(detection).toMatchObject({
      type: 'date',
      badge: 'DATE',
      confidence: 0.98,
      preview: local,
      metadata: {
        local,
        utc: 'Tue, 05 Mar 2024 14:30:00 GMT',
        iso: '2024-03-05T14:30:00.000Z',
        unixSeconds: 1709649000,
      },
      searchText: `date timestamp time ISO 8601 ${local} Tue, 05 Mar 2024 14:30:00 GMT 2024-03-05T14:30:00.000Z 1709649000 1709649000000`,
    });
    expect(detection?.availableActions.map((action) => action.id)).toEqual([
      'date-copy-local',
      'date-copy-iso',
      'date-copy-unix',
      'date-copy-utc',
    ]);
    expect(dateDetector.detect('1709649000')?.confidence).toBe(0.94);
  });

  test('each date is written out in the time zone of the moment', () => {
    const zone = process.env['TZ'] ?? '';
    try {
      for (const timeZone of ['Asia/Tokyo', 'America/St_Johns', 'Asia/Tokyo']) {
        process.env['TZ'] = timeZone;
        expect(dateDetector.detect('1709649000')?.metadata['local']).toBe(
          new Date(1709649000_000).toLocaleString(undefined, {
            dateStyle: 'medium',
            timeStyle: 'long',
          }),
        );
      }
    } finally {
      process.env['TZ'] = zone;
    }
  });
});
