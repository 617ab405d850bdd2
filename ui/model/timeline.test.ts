import { expect, test } from 'vitest';
import type { Clip } from './clip';
import { buildClip } from './clip';
import { NOW, storedClip } from './testHistory';
import { clipDisplayText, recentClipLabel, searchByCreationDay } from './timeline';

test('the timeline of one history list, grouped again as midnight passes and the zone changes', () => {
  // 23:30 on 30 April and 15:00 on 29 April in New York.
  const late = storedClip({ rawContent: 'late entry', createdAt: '2024-05-01T03:30:00.000Z' });
  const older = storedClip({ rawContent: 'older entry', createdAt: '2024-04-29T19:00:00.000Z' });
  const note = storedClip({ rawContent: 'entry of a note', sourceApplication: 'Note' });
  const history = [late, note, older];
  const zone = process.env['TZ'] ?? '';
  const grouped = (now: number) =>
    searchByCreationDay(history, 'entry', now).map(({ label, clips }) => [
      label,
      clips.map((clip) => clip.rawContent),
    ]);
  try {
    process.env['TZ'] = 'America/New_York';
    expect(grouped(NOW)).toEqual([
      ['Yesterday', ['late entry']],
      ['Monday, April 29', ['older entry']],
    ]);
    expect(grouped(NOW + 12 * 3_600_000)).toEqual([
      ['Tuesday, April 30', ['late entry']],
      ['Monday, April 29', ['older entry']],
    ]);
    process.env['TZ'] = 'Europe/Paris';
    expect(grouped(NOW)).toEqual([
      ['Today', ['late entry']],
      ['Monday, April 29', ['older entry']],
    ]);
  } finally {
    process.env['TZ'] = zone;
  }
});

test('sensitive clips are shown masked', () => {
  const settings = { sensitiveDetection: true };
  expect(clipDisplayText(buildClip('123456', settings))).toBe('One-time code · •••••6');
  expect(clipDisplayText(buildClip('password = hunter22', settings))).toMatch(
    /^Sensitive clipboard item · •+/,
  );
  expect(clipDisplayText(buildClip('plain\ntext', settings))).toBe('plain\ntext');
});

test.each<[string, Partial<Clip> & { rawContent: string }, string]>([
  ['a sensitive clip', { rawContent: '123456', isSensitive: true }, 'Protected clipboard item'],
  [
    'an image',
    { rawContent: 'Copied image', contentType: 'image', title: 'Image · 1×1' },
    'Copied image',
  ],
  ['a rich note', { rawContent: 'scrivlet:rich:v1:<p> Hi &amp; bye </p>' }, 'Hi & bye'],
  ['an empty note', { rawContent: '', title: 'Today' }, 'Today'],
  ['no text, no title', { rawContent: ' ', title: '' }, 'Empty clipboard item'],
])('recentClipLabel of %s', (_, fields, label) => {
  expect(recentClipLabel(storedClip(fields))).toBe(label);
});
