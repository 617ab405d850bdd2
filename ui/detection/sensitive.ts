// Secrets that are masked in the views and deleted after a short time.

import { splitsSurrogatePair, trimText } from './text';

export type SensitiveKind =
  | 'private-key'
  | 'jwt'
  | 'connection-string'
  | 'api-key'
  | 'access-token'
  | 'otp'
  | 'credit-card'
  | 'password';

export type SensitiveClassification =
  { isSensitive: false } | { isSensitive: true; kind: SensitiveKind; expiresInSeconds: number };

const API_KEY_PATTERNS: readonly RegExp[] = [
  // GitHub: classic and fine-grained personal access, OAuth, user-to-server, server-to-server.
  /\b(?:ghp|gho|ghu|ghs|github_pat)_[A-Za-z0-9_]{20,}\b/,
  // Secret, publishable and restricted keys; Google API keys.
  /\b(?:[spr]k|AIza)[_-][A-Za-z0-9_-]{16,}\b/i,
  // AWS access key ids.
  /\bAKIA[A-Z0-9]{16}\b/i,
];

// "\s*[:=]?\s*" written so that a long blank run cannot be split two ways.
const ACCESS_TOKEN = /(?:access[_-]?token|bearer)\s*(?:[:=]\s*)?["']?[A-Za-z0-9._~+/-]{20,}/i;

/** The lifetime of the kinds that have none of their own, unless the caller gives another. */
export const DEFAULT_SENSITIVE_SECONDS = 300;

// A lifetime of null is the default one: the user may choose it, the shorter ones are fixed.
const SENSITIVE_RULES: readonly (readonly [
  SensitiveKind,
  number | null,
  (text: string) => boolean,
])[] = [
  ['private-key', null, (text) => /-----BEGIN (?:[A-Z ]* )?PRIVATE KEY-----/.test(text)],
  [
    'jwt',
    null,
    (text) => /^eyJ[a-zA-Z0-9_-]{8,}\.[a-zA-Z0-9_-]{8,}\.[a-zA-Z0-9_-]{8,}$/.test(text),
  ],
  [
    'connection-string',
    null,
    (text) => /(?:postgres(?:ql)?|mysql|mongodb(?:\+srv)?|redis|sqlserver):\/\/\S+/i.test(text),
  ],
  ['api-key', null, (text) => API_KEY_PATTERNS.some((pattern) => pattern.test(text))],
  ['access-token', null, (text) => ACCESS_TOKEN.test(text)],
  ['otp', 120, (text) => /^\d{6}$/.test(text)],
  ['credit-card', 60, (text) => passesLuhn(text)],
  ['password', 30, (text) => /\b(?:password|passwd|pwd|secret)\s*[:=]\s*\S+/i.test(text)],
];

/** Whether the text is a plausible payment-card number: 13 to 19 digits passing the Luhn check. */
export function passesLuhn(text: string): boolean {
  const digits = text.replace(/[\s-]+/g, '');
  if (!/^\d{13,19}$/.test(digits)) return false;
  let sum = 0;
  for (let index = 0; index < digits.length; index += 1) {
    let value = digits.charCodeAt(digits.length - 1 - index) - 48;
    if (index % 2 === 1) {
      value *= 2;
      if (value > 9) value -= 9;
    }
    sum += value;
  }
  return sum % 10 === 0;
}

export function classifySensitive(
  text: string,
  defaultSeconds = DEFAULT_SENSITIVE_SECONDS,
): SensitiveClassification {
  const trimmed = trimText(text);
  if (trimmed === '') return { isSensitive: false };
  for (const [kind, ownSeconds, matches] of SENSITIVE_RULES) {
    if (matches(trimmed)) {
      return { isSensitive: true, kind, expiresInSeconds: ownSeconds ?? defaultSeconds };
    }
  }
  return { isSensitive: false };
}

const BULLET = '•';

/** Bullets, at least four, then the last few code units (a fifth of the text, 1 to 4). */
export function maskSecret(text: string): string {
  if (text === '') return '';
  const tailLength = Math.min(4, Math.max(1, Math.floor(text.length / 5)));
  const tailStart = text.length - tailLength;
  // Never show half of a character: its orphaned low half becomes one more bullet.
  const tail = splitsSurrogatePair(text, tailStart)
    ? BULLET + text.slice(tailStart + 1)
    : text.slice(tailStart);
  return BULLET.repeat(Math.max(4, tailStart)) + tail;
}
