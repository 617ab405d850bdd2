import { removeWhiteSpace } from './text';

const ALPHABET = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/';
/** Six-bit value by character code; "=" and anything outside the alphabet read as 0. */
const SEXTET = new Uint8Array(128);
for (let index = 0; index < ALPHABET.length; index += 1) SEXTET[ALPHABET.charCodeAt(index)] = index;
const PADDING = '='.charCodeAt(0);
const utf8 = new TextDecoder('utf-8', { fatal: true });

/**
 * Decodes standard or URL-safe Base64, padding optional, into bytes.
 * Returns undefined for anything that is not Base64.
 */
function decodeBase64Bytes(text: string): Uint8Array | undefined {
  let value = removeWhiteSpace(text).replace(/-/g, '+').replace(/_/g, '/');
  if (value.length === 0 || value.length % 4 === 1 || /[^A-Za-z0-9+/=]/.test(value)) {
    return undefined;
  }
  value = value.padEnd(Math.ceil(value.length / 4) * 4, '=');

  const bytes = new Uint8Array((value.length / 4) * 3);
  let size = 0;
  for (let group = 0; group < value.length; group += 4) {
    let bits = 0;
    for (let offset = 0; offset < 4; offset += 1) {
      bits = (bits << 6) | (SEXTET[value.charCodeAt(group + offset)] ?? 0);
    }
    bytes[size++] = bits >>> 16;
    if (value.charCodeAt(group + 2) !== PADDING) bytes[size++] = (bits >>> 8) & 0xff;
    if (value.charCodeAt(group + 3) !== PADDING) bytes[size++] = bits & 0xff;
  }
  return bytes.subarray(0, size);
}

/** Decodes Base64 into UTF-8 text (a leading byte-order mark dropped); undefined when it is neither. */
export function decodeBase64Text(text: string): string | undefined {
  const bytes = decodeBase64Bytes(text);
  if (bytes === undefined) return undefined;
  try {
    return utf8.decode(bytes);
  } catch {
    return undefined;
  }
}
