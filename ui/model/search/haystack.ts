// The text a plain search matches one clip against, and how long it holds.

import type { DetectionLifetime, SearchKeyReading } from '../../detection';
import type { Clip } from '../clip';
import { signature } from './textSignature';

/**
 * Every haystack has the same fields, set in the same order, so that the engine gives them
 * one shape and the search, which reads thousands of them per keystroke, reads them fast.
 */
export interface Haystack {
  /** The search key of the clip's text, as read when this was made. */
  key: string;
  lifetime: DetectionLifetime;
  /** The locale and time zone a date's key was written in. */
  zone: string | undefined;
  /** Title, text, OCR text, tags, source application and key, lower-cased. */
  text: string;
  /** The text's characters and pairs of them, as `signature` records them. */
  signature: Int32Array;
}

/** Whether a haystack still holds in `zone`: a date's only in the zone it was written in. */
export function holds(kept: Haystack, zone: string): boolean {
  return kept.lifetime === 'text' || (kept.lifetime === 'zone' && kept.zone === zone);
}

/**
 * The haystack of `clip` with its key read anew. `kept`, the clip's earlier haystack, is
 * used again when the key is the same, as making the text and its signature is the costly part.
 */
export function haystackOf(clip: Clip, reading: SearchKeyReading, kept?: Haystack): Haystack {
  const { key, lifetime } = reading;
  const zone = reading.zone;
  if (kept?.key === key) {
    if (kept.lifetime === lifetime && kept.zone === zone) return kept;
    return { key, lifetime, zone, text: kept.text, signature: kept.signature };
  }
  const text = [
    clip.title,
    clip.rawContent,
    clip.ocrText,
    clip.tags.join(' '),
    clip.sourceApplication,
    key,
  ]
    .filter((part) => part !== undefined && part !== '')
    .join('\n')
    .toLocaleLowerCase();
  return { key, lifetime, zone, text, signature: signature(text) };
}
