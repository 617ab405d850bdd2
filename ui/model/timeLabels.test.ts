import { expect, test } from 'vitest';
import { NOW, storedClip } from '../testing/testHistory';
import { CreationDayLabels, dayLabel, relativeTime } from './timeLabels';

// NOW is noon on 1 May 2024 in New York, the test time zone.
const ago = (ms: number) => new Date(NOW - ms).toISOString();

test.each([
  ['30 seconds ago', ago(30_000), 'Just now'],
  ['a minute ahead', ago(-60_000), 'Just now'],
  ['59 minutes ago', ago(59 * 60_000 + 59_000), '59m ago'],
  ['25 hours ago', ago(25 * 3_600_000), '1d ago'],
  ['eight days ago', ago(8 * 86_400_000), 'Apr 23'],
])('relativeTime of %s', (_, timestamp, label) => {
  expect(relativeTime(timestamp, NOW)).toBe(label);
});

test.each([
  ['late evening, a UTC day ahead', '2024-05-02T03:00:00.000Z', 'Today'],
  ['just before local midnight', '2024-05-01T03:59:00.000Z', 'Yesterday'],
  ['two days before', '2024-04-29T16:00:00.000Z', 'Monday, April 29'],
])('dayLabel on the local calendar: %s', (_, timestamp, label) => {
  expect(dayLabel(timestamp, NOW)).toBe(label);
});

test('the creation day of one clip, labelled again as the zone changes and midnight passes', () => {
  // 23:30 on 30 April in New York, 05:30 on 1 May in Paris.
  const clip = storedClip({ rawContent: 'x', createdAt: '2024-05-01T03:30:00.000Z' });
  const unreadable = storedClip({ rawContent: 'y', createdAt: 'not a date' });
  const zone = process.env['TZ'] ?? '';
  const creationDays = new CreationDayLabels();
  const labels: string[] = [];
  try {
    for (const [timeZone, now] of [
      ['America/New_York', NOW],
      ['Europe/Paris', NOW],
      ['Europe/Paris', NOW + 12 * 3_600_000],
      ['America/New_York', NOW + 12 * 3_600_000],
    ] as const) {
      process.env['TZ'] = timeZone;
      const { labelOf } = creationDays.at(now);
      labels.push(labelOf(clip));
      expect(labels.at(-1)).toBe(dayLabel(clip.createdAt, now));
      expect(labelOf(unreadable)).toBe(dayLabel(unreadable.createdAt, now));
    }
  } finally {
    process.env['TZ'] = zone;
  }
  expect(labels).toEqual(['Yesterday', 'Today', 'Yesterday', 'Tuesday, April 30']);
});
