import { action } from '../action';
import { decodeBase64Text } from '../base64Decoding';
import { isJsonObject, readJson, type JsonObject } from '../jsonReading';
import { parsingDetector } from '../parsingDetector';
import type { Detection, JsonValue } from '../types';

interface Token {
  header: JsonObject;
  payload: JsonObject;
  algorithm: string;
  issuedAt?: number;
  expiresAt?: number;
}

/** Three non-empty Base64url segments; one match, so a long text fails at its first foreign character. */
const SEGMENTS = /^([A-Za-z0-9_-]+)\.([A-Za-z0-9_-]+)\.[A-Za-z0-9_-]+$/;
/** The largest distance from the epoch a JavaScript date can hold. */
const MAX_INSTANT = 8_640_000_000_000_000;

function decodeSegment(segment: string): JsonObject | undefined {
  const text = decodeBase64Text(segment);
  if (text === undefined) return undefined;
  const reading = readJson(text);
  return reading.ok && isJsonObject(reading.value) ? reading.value : undefined;
}

/** A numeric claim in seconds as milliseconds; null when it cannot be a date. */
function claimInstant(claim: JsonValue | undefined): number | undefined | null {
  if (typeof claim !== 'number' || !Number.isFinite(claim)) return undefined;
  const instant = Math.trunc(claim * 1000);
  return Math.abs(instant) > MAX_INSTANT ? null : instant;
}

function readToken(text: string): Token | undefined {
  const segments = SEGMENTS.exec(text);
  if (!segments) return undefined;
  const header = decodeSegment(segments[1] ?? '');
  const payload = header && decodeSegment(segments[2] ?? '');
  const algorithm = header?.['alg'];
  if (!header || !payload || typeof algorithm !== 'string') return undefined;

  const issuedAt = claimInstant(payload['iat']);
  const expiresAt = claimInstant(payload['exp']);
  if (issuedAt === null || expiresAt === null) return undefined;
  return {
    header,
    payload,
    algorithm,
    ...(issuedAt !== undefined && { issuedAt }),
    ...(expiresAt !== undefined && { expiresAt }),
  };
}

function expiryPreview(expiresAt: number, now: number): string {
  const minutes = Math.max(1, Math.round((expiresAt - now) / 60_000));
  return minutes >= 120
    ? `JWT · expires in ${Math.round(minutes / 60)}h`
    : `JWT · expires in ${minutes}m`;
}

function tokenDetection(token: Token, now: number): Detection {
  const { expiresAt } = token;
  const expired = expiresAt !== undefined && expiresAt <= now;
  const status = expiresAt === undefined ? 'No expiration' : expired ? 'Expired' : 'Active';
  const preview =
    expiresAt === undefined
      ? 'JWT · no expiration'
      : expired
        ? 'JWT · expired'
        : expiryPreview(expiresAt, now);
  return {
    type: 'jwt',
    confidence: 0.99,
    badge: 'JWT',
    preview,
    metadata: {
      header: token.header,
      payload: token.payload,
      algorithm: token.algorithm,
      ...(token.issuedAt !== undefined && { issuedAt: new Date(token.issuedAt).toISOString() }),
      ...(expiresAt !== undefined && { expiresAt: new Date(expiresAt).toISOString() }),
      status,
      signatureStatus: 'Signature not verified',
    },
    availableActions: [
      action('jwt-decode', 'Decode', 'braces'),
      action('jwt-copy-header', 'Header', 'copy'),
      action('jwt-copy-payload', 'Payload', 'copy'),
    ],
    searchText: `jwt token ${token.algorithm} ${expired ? 'expired' : 'active'} signature not verified`,
  };
}

/** Three Base64url segments whose first two are JSON objects; the signature is never checked. */
export const jwtDetector = parsingDetector('jwt', 100, readToken, (token) =>
  tokenDetection(token, Date.now()),
);
