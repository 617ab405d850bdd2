import { action } from '../action';
import { decodeBase64Text } from '../base64Decoding';
import { cutText, isLowSurrogate, removeWhiteSpace } from '../text';
import { parsingDetector } from '../parsingDetector';
import type { Detection } from '../types';

const MIN_LENGTH = 16;
const MAX_LENGTH = 2_000_000;
const SHAPE = /^[A-Za-z0-9+/_-]+={0,2}$/;
const FOREIGN_CHARACTER = /[^A-Za-z0-9+/_=\s-]/;

/**
 * At least 95% of the characters (code points, not code units) printable, and no NUL.
 * Decoded UTF-8 holds only whole surrogate pairs, so each low surrogate ends one character.
 */
function looksLikeText(decoded: string): boolean {
  if (decoded.length === 0) return false;
  let characters = 0;
  let printable = 0;
  for (let index = 0; index < decoded.length; index += 1) {
    const unit = decoded.charCodeAt(index);
    if (unit === 0) return false;
    if (isLowSurrogate(unit)) continue;
    characters += 1;
    if (unit >= 0x20 || unit === 0x09 || unit === 0x0a || unit === 0x0d) printable += 1;
  }
  // Whole numbers, so that exactly 95% is accepted without rounding trouble.
  return printable * 20 >= characters * 19;
}

/**
 * Whether every character is of the alphabet, "=" or white space, the only ones
 * the shape allows once white space is gone. Spares a long text of another kind
 * the removal of its white space.
 */
export function mayBeBase64(text: string): boolean {
  return !FOREIGN_CHARACTER.test(text);
}

function readBase64(text: string): string | undefined {
  if (!mayBeBase64(text)) return undefined;
  const compact = removeWhiteSpace(text);
  if (
    compact.length < MIN_LENGTH ||
    compact.length > MAX_LENGTH ||
    compact.length % 4 === 1 ||
    !SHAPE.test(compact)
  ) {
    return undefined;
  }
  const decoded = decodeBase64Text(compact);
  return decoded !== undefined && looksLikeText(decoded) ? decoded : undefined;
}

function base64Detection(decoded: string): Detection {
  return {
    type: 'base64',
    confidence: 0.9,
    badge: 'BASE64',
    preview: `Base64 · ${decoded.length} decoded characters`,
    metadata: { decoded, decodedLength: decoded.length },
    availableActions: [
      action('base64-decode', 'Decode', 'binary'),
      action('base64-copy-decoded', 'Copy Decoded', 'copy'),
    ],
    searchText: `base64 encoded decoded ${cutText(decoded, 500)}`,
  };
}

/** Base64 (standard or URL-safe, possibly broken over lines) that decodes to readable text. */
export const base64Detector = parsingDetector('base64', 30, readBase64, base64Detection);
