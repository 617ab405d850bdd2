// The clip record and the pure operations that build and change it.

import { classifyContent, classifySensitive } from '../detection';
import type { ContentType } from '../detection';
import type { ClipboardImageInfo } from '../bridge';
import type { Settings } from './settings';
import { sensitiveLifetime } from './settings';
import { withoutFields } from './record';
import { cutAtCharBoundary, utf8Length } from './text';

export interface Clip {
  id: string;
  title: string;
  rawContent: string;
  normalizedContent: string;
  contentType: ContentType;
  sourceApplication?: string;
  createdAt: string;
  updatedAt: string;
  lastCopiedAt: string;
  copyCount: number;
  isFavorite: boolean;
  isSensitive: boolean;
  expiresAt?: string;
  tags: string[];
  detectedLanguage?: string;
  imagePath?: string;
  ocrText?: string;
  deletedAt?: string;
  isSnippet?: boolean;
  /** A note's background colour; the core does not keep it. */
  color?: string;
}

export const ACTION_RESULT_SOURCE = 'Scrivlet Action';
export const DAILY_NOTE_SOURCE = 'Daily note';
const NOTE_SOURCES: readonly string[] = ['Note', 'Mobile note', DAILY_NOTE_SOURCE];

const TITLE_LIMIT = 72;
const SEVEN_DAYS_MS = 604_800_000;

export function newClipId(): string {
  return crypto.randomUUID();
}

export function nowIso(): string {
  return new Date().toISOString();
}

export function deriveTitle(text: string): string {
  const line = text
    .split('\n')
    .map((part) => (part.endsWith('\r') ? part.slice(0, -1) : part))
    .find((part) => part !== '');
  const title = line?.trim() ?? '';
  if (title === '') return 'Untitled clip';
  if (title.length <= TITLE_LIMIT) return title;
  return `${cutAtCharBoundary(title, TITLE_LIMIT - 1)}…`;
}

/** The most UTF-8 bytes a record's content may hold; storage refuses more. */
const CONTENT_LIMIT_BYTES = 5_000_000;
export const CLIP_TOO_LARGE = 'Clipboard entry is too large or invalid';

/** Whether storage can hold `text` as a record's content. */
export function fitsContentLimit(text: string): boolean {
  // A code unit is one to three bytes: most texts are decided without counting.
  if (text.length > CONTENT_LIMIT_BYTES) return false;
  return text.length * 3 <= CONTENT_LIMIT_BYTES || utf8Length(text) <= CONTENT_LIMIT_BYTES;
}

export function normalizeContent(text: string): string {
  return text.trim().replace(/\s+/g, ' ');
}

/** The bookkeeping of a record copied once, at `at`. */
function firstCopyFields(at: string) {
  return { createdAt: at, updatedAt: at, lastCopiedAt: at, copyCount: 1, isFavorite: false };
}

export function buildClip(
  text: string,
  settings: Pick<Settings, 'sensitiveDetection'> &
    Partial<Pick<Settings, 'defaultSensitiveExpirySeconds'>>,
  sourceApplication?: string,
): Clip {
  const at = nowIso();
  const { contentType, detectedLanguage } = classifyContent(text);
  const sensitivity = settings.sensitiveDetection
    ? classifySensitive(text, sensitiveLifetime(settings))
    : ({ isSensitive: false } as const);
  const sensitiveType = sensitivity.isSensitive && sensitivity.kind !== 'otp' ? 'password' : 'otp';
  const expiresInSeconds = sensitivity.isSensitive ? sensitivity.expiresInSeconds : 0;
  return {
    id: newClipId(),
    title: deriveTitle(text),
    rawContent: text,
    normalizedContent: normalizeContent(text),
    contentType: sensitivity.isSensitive ? sensitiveType : contentType,
    ...(sourceApplication === undefined ? {} : { sourceApplication }),
    ...firstCopyFields(at),
    isSensitive: sensitivity.isSensitive,
    ...(expiresInSeconds === 0
      ? {}
      : { expiresAt: new Date(Date.now() + expiresInSeconds * 1000).toISOString() }),
    tags: [],
    ...(detectedLanguage === undefined ? {} : { detectedLanguage }),
  };
}

/** The clip as a secret: what is derived from one is masked and expires like it. */
export function asSecretClip(
  clip: Clip,
  settings: Partial<Pick<Settings, 'defaultSensitiveExpirySeconds'>>,
): Clip {
  if (clip.isSensitive) return clip;
  const expiresAt = new Date(Date.now() + sensitiveLifetime(settings) * 1000).toISOString();
  return { ...clip, contentType: 'password', isSensitive: true, expiresAt };
}

export function buildImageClip(
  id: string,
  imageInfo: ClipboardImageInfo,
  imagePath: string,
  sourceApplication: string | undefined,
  at: string,
): Clip {
  return {
    id,
    title: `Image · ${imageInfo.width}×${imageInfo.height}`,
    rawContent: 'Copied image',
    normalizedContent: imageInfo.fingerprint,
    contentType: 'image',
    ...(sourceApplication === undefined ? {} : { sourceApplication }),
    ...firstCopyFields(at),
    isSensitive: false,
    tags: [],
    imagePath,
  };
}

export function bumpClip(clip: Clip, at: string): Clip {
  return { ...clip, lastCopiedAt: at, updatedAt: at, copyCount: clip.copyCount + 1 };
}

export function trashClip(clip: Clip, at: string): Clip {
  return { ...clip, deletedAt: at, updatedAt: at };
}

export function restoreClip(clip: Clip, at: string): Clip {
  return { ...withoutFields(clip, 'deletedAt'), updatedAt: at };
}

export function isExpired(clip: Clip, now = Date.now()): boolean {
  if (clip.isFavorite || !clip.expiresAt) return false;
  return Date.parse(clip.expiresAt) <= now;
}

export function isImageExpired(clip: Clip, now = Date.now()): boolean {
  if (clip.contentType !== 'image') return false;
  const lastCopied = Date.parse(clip.lastCopiedAt);
  return Number.isFinite(lastCopied) && lastCopied <= now - SEVEN_DAYS_MS;
}

export function isNote(clip: Clip): boolean {
  return clip.sourceApplication !== undefined && NOTE_SOURCES.includes(clip.sourceApplication);
}
