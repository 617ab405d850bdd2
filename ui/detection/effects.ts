// What each smart action asks for. Building an effect executes nothing; the
// smart actions panel carries it out.

import { writeJson } from './jsonWriter';
import type { ActionEffect, Detection, DetectionMetadata, MetadataValue } from './types';

export const UNAVAILABLE_ACTION_MESSAGE =
  'This action is not available for the selected clipboard item.';

const WEB_SEARCH = 'https://www.google.com/search?q=';

/** Builds one effect from the clip text exactly as stored and the offering detection's metadata. */
type EffectBuilder = (text: string, metadata: DetectionMetadata) => ActionEffect;

// Indentation grows with the nesting, so pretty text of a deeply nested document can be
// far larger than the document; past this size it is written compact instead.
const PRETTY_JSON_LIMIT = 20_000_000;

/** Compact JSON; an absent value is empty. */
function compactJson(value: MetadataValue | undefined): string {
  return value === undefined ? '' : (writeJson(value) ?? '');
}

/** Two-space JSON; an absent value is empty. */
function prettyJson(value: MetadataValue | undefined): string {
  if (value === undefined) return '';
  return writeJson(value, '  ', PRETTY_JSON_LIMIT) ?? compactJson(value);
}

/** A metadata value in its text form; an absent value is empty. */
function textOf(metadata: DetectionMetadata, key: string): string {
  const value = metadata[key];
  return typeof value === 'object' ? compactJson(value) : String(value ?? '');
}

/**
 * Percent-encodes the UTF-8 bytes of the text. Lone surrogates have no UTF-8
 * form and become U+FFFD, as the web's UTF-8 encoder does, instead of throwing.
 */
function percentEncode(text: string): string {
  return encodeURIComponent(
    text.replace(
      /[\ud800-\udbff](?![\udc00-\udfff])|(?<![\ud800-\udbff])[\udc00-\udfff]/g,
      '\ufffd',
    ),
  );
}

/** Standard Base64 of the text's UTF-8 bytes. */
function utf8Base64(text: string): string {
  const bytes = new TextEncoder().encode(text);
  let binary = '';
  // Chunks keep the argument list of fromCharCode within engine limits.
  for (let start = 0; start < bytes.length; start += 0x8000) {
    binary += String.fromCharCode(...bytes.subarray(start, start + 0x8000));
  }
  return btoa(binary);
}

function webAddressOf(scheme: string, address: string): string {
  return `${scheme}://${address.includes(':') ? `[${address}]` : address}`;
}

const copy = (text: string, message: string): ActionEffect => ({ kind: 'copy', text, message });

const createClip = (text: string, title: string, message: string): ActionEffect => ({
  kind: 'create-clip',
  text,
  title,
  message,
});

const open = (target: string): ActionEffect => ({ kind: 'open', target, externalDisclosure: true });

const save = (prefix: string, extension: string, content: string): ActionEffect => ({
  kind: 'save',
  filename: `${prefix}${Date.now()}${extension}`,
  content,
});

const EFFECTS = new Map<string, EffectBuilder>([
  ['copy-original', (text) => copy(text, 'Copied')],
  [
    'jwt-decode',
    (_, { header, payload }) => ({
      kind: 'display',
      title: 'Decoded JWT',
      content: `${prettyJson({ header: header ?? null, payload: payload ?? null })}\n\nSignature not verified`,
    }),
  ],
  ['jwt-copy-header', (_, { header }) => copy(prettyJson(header), 'JWT header copied')],
  ['jwt-copy-payload', (_, { payload }) => copy(prettyJson(payload), 'JWT payload copied')],
  ['url-open', (_, metadata) => open(textOf(metadata, 'url'))],
  ['url-copy-clean', (_, metadata) => copy(textOf(metadata, 'cleanUrl'), 'Clean URL copied')],
  [
    'url-remove-tracking',
    (_, metadata) =>
      createClip(textOf(metadata, 'cleanUrl'), 'Clean URL', 'Clean URL added to history'),
  ],
  [
    'url-open-private',
    (_, metadata) => ({
      kind: 'open',
      target: textOf(metadata, 'url'),
      privateMode: true,
      externalDisclosure: true,
    }),
  ],
  ['url-qr', (_, metadata) => ({ kind: 'qr', content: textOf(metadata, 'url') })],
  ['url-copy-domain', (_, metadata) => copy(textOf(metadata, 'domain'), 'Domain copied')],
  ['url-copy-video-id', (_, metadata) => copy(textOf(metadata, 'videoId'), 'Video ID copied')],
  ['email-compose', (_, metadata) => open(`mailto:${percentEncode(textOf(metadata, 'email'))}`)],
  ['email-copy-domain', (_, metadata) => copy(textOf(metadata, 'domain'), 'Email domain copied')],
  [
    'json-pretty',
    (_, { parsed }) =>
      createClip(prettyJson(parsed), 'Pretty JSON', 'Pretty JSON added to history'),
  ],
  [
    'json-validate',
    (_, metadata) =>
      metadata.valid === true
        ? { kind: 'display', title: 'Valid JSON', content: 'This is valid JSON.' }
        : { kind: 'display', title: 'Invalid JSON', content: textOf(metadata, 'parseError') },
  ],
  [
    'json-minify',
    (_, { parsed }) =>
      createClip(compactJson(parsed), 'Minified JSON', 'Minified JSON added to history'),
  ],
  ['json-save', (_, { parsed }) => save('scrivlet-', '.json', prettyJson(parsed))],
  ['json-copy-formatted', (_, { parsed }) => copy(prettyJson(parsed), 'Formatted JSON copied')],
  ['color-copy-hex', (_, metadata) => copy(textOf(metadata, 'hex'), 'HEX copied')],
  ['color-copy-rgb', (_, metadata) => copy(textOf(metadata, 'rgb'), 'RGB copied')],
  ['color-copy-hsl', (_, metadata) => copy(textOf(metadata, 'hsl'), 'HSL copied')],
  [
    'ip-ping',
    (_, metadata) => {
      const address = textOf(metadata, 'address');
      return {
        kind: 'terminal',
        command: `ping -c 4 ${address}`,
        destructive: false,
        label: `Ping ${address}`,
      };
    },
  ],
  ['ip-open-http', (_, metadata) => open(webAddressOf('http', textOf(metadata, 'address')))],
  ['ip-open-https', (_, metadata) => open(webAddressOf('https', textOf(metadata, 'address')))],
  [
    'uuid-generate',
    () => createClip(crypto.randomUUID(), 'Generated UUID', 'New UUID added to history'),
  ],
  ['date-copy-local', (_, metadata) => copy(textOf(metadata, 'local'), 'Local date copied')],
  ['date-copy-iso', (_, metadata) => copy(textOf(metadata, 'iso'), 'ISO timestamp copied')],
  [
    'date-copy-unix',
    (_, metadata) => copy(textOf(metadata, 'unixSeconds'), 'Unix timestamp copied'),
  ],
  ['date-copy-utc', (_, metadata) => copy(textOf(metadata, 'utc'), 'UTC date copied')],
  [
    'base64-decode',
    (_, metadata) => ({
      kind: 'display',
      title: 'Decoded Base64',
      content: textOf(metadata, 'decoded'),
    }),
  ],
  [
    'base64-copy-decoded',
    (_, metadata) => copy(textOf(metadata, 'decoded'), 'Decoded value copied'),
  ],
  [
    'terminal-search',
    (_, metadata) => open(WEB_SEARCH + percentEncode(textOf(metadata, 'summary'))),
  ],
  ['terminal-save-error', (text) => save('scrivlet-error-', '.txt', text)],
  [
    'command-run',
    (_, metadata) => ({
      kind: 'terminal',
      command: textOf(metadata, 'command'),
      destructive: metadata.destructive === true,
      label: 'Run copied command',
    }),
  ],
  [
    'command-save',
    (_, metadata) => save('scrivlet-command-', '.sh', `${textOf(metadata, 'command')}\n`),
  ],
  [
    'base64-encode',
    (text) => createClip(utf8Base64(text), 'Base64 encoded text', 'Base64 added to history'),
  ],
]);

/**
 * The effect of an action for a clip text (untrimmed, as stored) and the detection
 * that offered it; throws UNAVAILABLE_ACTION_MESSAGE for an id without an effect.
 */
export function buildActionEffect(
  actionId: string,
  text: string,
  detection: Detection,
): ActionEffect {
  const build = EFFECTS.get(actionId);
  if (build === undefined) throw new Error(UNAVAILABLE_ACTION_MESSAGE);
  return build(text, detection.metadata);
}
