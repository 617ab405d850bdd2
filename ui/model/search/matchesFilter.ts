// Which clips each history filter lets through.

import type { Clip } from '../clip';
import { isTrashed } from '../clipList';

const TEXT_TYPES: readonly string[] = [
  'text',
  'email',
  'phone',
  'otp',
  'password',
  'json',
  'command',
  'file',
  'other',
];
const CODE_TYPES: readonly string[] = ['code', 'json', 'command'];

export function matchesFilter(clip: Clip, filterId: string): boolean {
  if (filterId === 'trash') return isTrashed(clip);
  if (isTrashed(clip)) return false;
  switch (filterId) {
    case 'favorites':
      return clip.isFavorite;
    case 'sensitive':
      return clip.isSensitive;
    case 'all':
      return !clip.isSnippet;
    case 'text':
      return !clip.isSnippet && TEXT_TYPES.includes(clip.contentType);
    case 'code':
      return !clip.isSnippet && CODE_TYPES.includes(clip.contentType);
    case 'links':
      return !clip.isSnippet && clip.contentType === 'link';
    case 'images':
      return !clip.isSnippet && clip.contentType === 'image';
    default:
      return clip.isSnippet === true;
  }
}
