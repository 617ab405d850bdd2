// The texts views show for a clip: masked when sensitive, short in lists of recent clips.

import { maskSecret } from '../detection';
import type { Clip } from './clip';
import { richToPlainText } from './richText';

/** A sensitive clip is shown masked. */
export function clipDisplayText(clip: Clip): string {
  if (!clip.isSensitive) return clip.rawContent;
  const label = clip.contentType === 'otp' ? 'One-time code · ' : 'Sensitive clipboard item · ';
  return label + maskSecret(clip.rawContent);
}

/** Where notes are listed, one without a title goes by the first line of its text. */
export function noteTitle(title: string, body: string): string {
  const firstLine = richToPlainText(body)
    .split('\n')
    .find((line) => line.trim() !== '');
  return title.trim() || firstLine?.trim() || 'Untitled';
}

export function recentClipLabel(clip: Clip): string {
  if (clip.isSensitive) return 'Protected clipboard item';
  if (clip.contentType === 'image') return 'Copied image';
  return richToPlainText(clip.rawContent).trim() || clip.title || 'Empty clipboard item';
}
