// Stored records come from older versions, backups and hand edits: read what is
// there and fill in what is missing, so one odd record never stops the history.

import { classifyContent } from '../detection';
import type { ContentType } from '../detection';
import type { Clip } from './clip';
import { deriveTitle, normalizeContent, nowIso } from './clip';

const CONTENT_TYPES: readonly string[] = [
  'text',
  'link',
  'email',
  'phone',
  'file',
  'json',
  'command',
  'code',
  'otp',
  'password',
  'image',
  'other',
];

function text(value: unknown): string | undefined {
  return typeof value === 'string' ? value : undefined;
}

function optionalText<K extends string>(key: K, value: unknown): { [P in K]?: string } {
  return typeof value === 'string' ? ({ [key]: value } as { [P in K]: string }) : {};
}

/** A usable record from a stored value; undefined when it has no id to address it by. */
export function reviveClip(value: unknown): Clip | undefined {
  if (typeof value !== 'object' || value === null) return undefined;
  const stored = value as Record<string, unknown>;
  const id = text(stored.id);
  if (!id) return undefined;
  const rawContent = text(stored.rawContent) ?? '';
  const lastCopiedAt =
    text(stored.lastCopiedAt) ?? text(stored.updatedAt) ?? text(stored.createdAt) ?? nowIso();
  const contentType = CONTENT_TYPES.includes(stored.contentType as string)
    ? (stored.contentType as ContentType)
    : classifyContent(rawContent).contentType;
  return {
    id,
    title: text(stored.title) ?? deriveTitle(rawContent),
    rawContent,
    normalizedContent: text(stored.normalizedContent) ?? normalizeContent(rawContent),
    contentType,
    ...optionalText('sourceApplication', stored.sourceApplication),
    createdAt: text(stored.createdAt) ?? lastCopiedAt,
    updatedAt: text(stored.updatedAt) ?? lastCopiedAt,
    lastCopiedAt,
    copyCount: Number.isSafeInteger(stored.copyCount) ? (stored.copyCount as number) : 1,
    isFavorite: stored.isFavorite === true,
    isSensitive: stored.isSensitive === true,
    ...optionalText('expiresAt', stored.expiresAt),
    tags: Array.isArray(stored.tags)
      ? stored.tags.filter((tag): tag is string => typeof tag === 'string')
      : [],
    ...optionalText('detectedLanguage', stored.detectedLanguage),
    ...optionalText('imagePath', stored.imagePath),
    ...optionalText('ocrText', stored.ocrText),
    ...optionalText('deletedAt', stored.deletedAt),
    ...(typeof stored.isSnippet === 'boolean' ? { isSnippet: stored.isSnippet } : {}),
    ...optionalText('color', stored.color),
  };
}
