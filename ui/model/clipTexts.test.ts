import { expect, test } from 'vitest';
import type { Clip } from './clip';
import { buildClip } from './clip';
import { clipDisplayText, recentClipLabel } from './clipTexts';
import { storedClip } from '../testing/testHistory';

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
