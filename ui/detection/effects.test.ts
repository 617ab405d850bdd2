import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { buildActionEffect, UNAVAILABLE_ACTION_MESSAGE } from './effects';
import type { ActionEffect, Detection, DetectionMetadata } from './types';

function detectionWith(metadata: DetectionMetadata): Detection {
  return {
    type: 'text',
    confidence: 1,
    badge: 'TEXT',
    preview: '',
    metadata,
    availableActions: [],
    searchText: '',
  };
}

const NOW = Date.UTC(2024, 2, 5, 14, 30);
const parsed = { b: [1, { c: null }], a: 'x"\\y', 2: 1.5e-7, e: {}, f: [] };
const prettyParsed = `{
  "2": 1.5e-7,
  "b": [
    1,
    {
      "c": null
    }
  ],
  "a": "x\\"\\\\y",
  "e": {},
  "f": []
}`;
const jwt = { header: { alg: 'HS256', typ: 'JWT' }, payload: { sub: '1', iat: 1 } };
const url = {
  url: 'https://www.example.com/a?utm_source=x&q=1',
  cleanUrl: 'https://www.example.com/a?q=1',
  domain: 'example.com',
  protocol: 'https',
  videoId: 'dQw4w9WgXcQ',
};
const date = {
  sourceType: 'Unix seconds',
  local: 'Mar 5, 2024, 2:30:00 PM UTC',
  utc: 'Tue, 05 Mar 2024 14:30:00 GMT',
  iso: '2024-03-05T14:30:00.000Z',
  unixSeconds: 1709649000,
  unixMilliseconds: 1709649000000,
};
const colour = {
  hex: '#FF000080',
  rgb: 'rgba(255, 0, 0, 0.502)',
  hsl: 'hsla(0, 100%, 50%, 0.502)',
};

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['Date'] });
  vi.setSystemTime(NOW);
});
afterEach(() => {
  vi.useRealTimers();
});

describe('effects', () => {
  test.each<[string, string, DetectionMetadata, ActionEffect]>([
    ['copy-original', '  $ ls \n', {}, { kind: 'copy', text: '  $ ls \n', message: 'Copied' }],
    [
      'jwt-decode',
      '',
      jwt,
      {
        kind: 'display',
        title: 'Decoded JWT',
        content: `{\n  "header": {\n    "alg": "HS256",\n    "typ": "JWT"\n  },\n  "payload": {\n    "sub": "1",\n    "iat": 1\n  }\n}\n\nSignature not verified`,
      },
    ],
    [
      'jwt-copy-header',
      '',
      jwt,
      {
        kind: 'copy',
        text: '{\n  "alg": "HS256",\n  "typ": "JWT"\n}',
        message: 'JWT header copied',
      },
    ],
    [
      'jwt-copy-payload',
      '',
      jwt,
      { kind: 'copy', text: '{\n  "sub": "1",\n  "iat": 1\n}', message: 'JWT payload copied' },
    ],
    ['url-open', '', url, { kind: 'open', target: url.url, externalDisclosure: true }],
    ['url-copy-clean', '', url, { kind: 'copy', text: url.cleanUrl, message: 'Clean URL copied' }],
    [
      'url-remove-tracking',
      '',
      url,
      {
        kind: 'create-clip',
        text: url.cleanUrl,
        title: 'Clean URL',
        message: 'Clean URL added to history',
      },
    ],
    [
      'url-open-private',
      '',
      url,
      { kind: 'open', target: url.url, privateMode: true, externalDisclosure: true },
    ],
    ['url-qr', '', url, { kind: 'qr', content: url.url }],
    ['url-copy-domain', '', url, { kind: 'copy', text: 'example.com', message: 'Domain copied' }],
    [
      'url-copy-video-id',
      '',
      url,
      { kind: 'copy', text: 'dQw4w9WgXcQ', message: 'Video ID copied' },
    ],
    [
      'email-compose',
      '',
      { email: "o'neil+tag@Example.org", domain: 'example.org' },
      { kind: 'open', target: "mailto:o'neil%2Btag%40Example.org", externalDisclosure: true },
    ],
    [
      'email-copy-domain',
      '',
      { email: 'a@Example.org', domain: 'example.org' },
      { kind: 'copy', text: 'example.org', message: 'Email domain copied' },
    ],
    [
      'json-pretty',
      '',
      { valid: true, parsed },
      {
        kind: 'create-clip',
        text: prettyParsed,
        title: 'Pretty JSON',
        message: 'Pretty JSON added to history',
      },
    ],
    [
      'json-validate',
      '',
      { valid: true, parsed },
      { kind: 'display', title: 'Valid JSON', content: 'This is valid JSON.' },
    ],
    [
      'json-validate',
      '',
      { valid: false, parseError: 'Unexpected token' },
      { kind: 'display', title: 'Invalid JSON', content: 'Unexpected token' },
    ],
    [
      'json-minify',
      '',
      { valid: true, parsed },
      {
        kind: 'create-clip',
        text: '{"2":1.5e-7,"b":[1,{"c":null}],"a":"x\\"\\\\y","e":{},"f":[]}',
        title: 'Minified JSON',
        message: 'Minified JSON added to history',
      },
    ],
    [
      'json-save',
      '',
      { valid: true, parsed },
      { kind: 'save', filename: `scrivlet-${NOW}.json`, content: prettyParsed },
    ],
    [
      'json-copy-formatted',
      '',
      { valid: true, parsed: [] },
      { kind: 'copy', text: '[]', message: 'Formatted JSON copied' },
    ],
    ['color-copy-hex', '', colour, { kind: 'copy', text: colour.hex, message: 'HEX copied' }],
    ['color-copy-rgb', '', colour, { kind: 'copy', text: colour.rgb, message: 'RGB copied' }],
    ['color-copy-hsl', '', colour, { kind: 'copy', text: colour.hsl, message: 'HSL copied' }],
    [
      'ip-ping',
      '',
      { address: '10.0.0.1', version: 4 },
      {
        kind: 'terminal',
        command: 'ping -c 4 10.0.0.1',
        destructive: false,
        label: 'Ping 10.0.0.1',
      },
    ],
    [
      'ip-open-http',
      '',
      { address: '::1', version: 6 },
      { kind: 'open', target: 'http://[::1]', externalDisclosure: true },
    ],
    [
      'ip-open-http',
      '',
      { address: '192.168.0.1', version: 4 },
      { kind: 'open', target: 'http://192.168.0.1', externalDisclosure: true },
    ],
    [
      'ip-open-https',
      '',
      { address: 'fe80::1', version: 6 },
      { kind: 'open', target: 'https://[fe80::1]', externalDisclosure: true },
    ],
    ['date-copy-local', '', date, { kind: 'copy', text: date.local, message: 'Local date copied' }],
    ['date-copy-iso', '', date, { kind: 'copy', text: date.iso, message: 'ISO timestamp copied' }],
    [
      'date-copy-unix',
      '',
      date,
      { kind: 'copy', text: '1709649000', message: 'Unix timestamp copied' },
    ],
    ['date-copy-utc', '', date, { kind: 'copy', text: date.utc, message: 'UTC date copied' }],
    [
      'base64-decode',
      '',
      { decoded: 'Hello World!', decodedLength: 12 },
      { kind: 'display', title: 'Decoded Base64', content: 'Hello World!' },
    ],
    [
      'base64-copy-decoded',
      '',
      { decoded: 'Hello World!', decodedLength: 12 },
      { kind: 'copy', text: 'Hello World!', message: 'Decoded value copied' },
    ],
    [
      'terminal-search',
      '',
      { summary: "TypeError: x is not a function (ä/€) at [url]*~'" },
      {
        kind: 'open',
        target:
          "https://www.google.com/search?q=TypeError%3A%20x%20is%20not%20a%20function%20(%C3%A4%2F%E2%82%AC)%20at%20%5Burl%5D*~'",
        externalDisclosure: true,
      },
    ],
    [
      'terminal-search',
      '',
      { summary: 'broken \ud83d half' },
      {
        kind: 'open',
        target: 'https://www.google.com/search?q=broken%20%EF%BF%BD%20half',
        externalDisclosure: true,
      },
    ],
    [
      'terminal-save-error',
      '\n  Error: boom\n',
      { summary: 'Error: boom' },
      { kind: 'save', filename: `scrivlet-error-${NOW}.txt`, content: '\n  Error: boom\n' },
    ],
    [
      'command-run',
      '$ rm -rf x',
      { command: 'rm -rf x', destructive: true },
      { kind: 'terminal', command: 'rm -rf x', destructive: true, label: 'Run copied command' },
    ],
    [
      'command-save',
      '$ git pull\n',
      { command: 'git pull', destructive: false },
      { kind: 'save', filename: `scrivlet-command-${NOW}.sh`, content: 'git pull\n' },
    ],
    [
      'base64-encode',
      ' Grüße 🎉\n',
      {},
      {
        kind: 'create-clip',
        text: 'IEdyw7zDn2Ug8J+OiQo=',
        title: 'Base64 encoded text',
        message: 'Base64 added to history',
      },
    ],
    [
      'base64-encode',
      ' \t',
      {},
      {
        kind: 'create-clip',
        text: 'IAk=',
        title: 'Base64 encoded text',
        message: 'Base64 added to history',
      },
    ],
  ])('%s', (actionId, text, metadata, effect) => {
    expect(buildActionEffect(actionId, text, detectionWith(metadata))).toStrictEqual(effect);
  });

  test('uuid-generate draws a new lower-case version-4 UUID every time', () => {
    const first = buildActionEffect('uuid-generate', '', detectionWith({}));
    const second = buildActionEffect('uuid-generate', '', detectionWith({}));
    expect(first).toMatchObject({
      kind: 'create-clip',
      title: 'Generated UUID',
      message: 'New UUID added to history',
    });
    const uuidOf = (effect: ActionEffect) => (effect.kind === 'create-clip' ? effect.text : '');
    expect(uuidOf(first)).toMatch(
      /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/,
    );
    expect(uuidOf(second)).not.toBe(uuidOf(first));
  });

  test('file names take a new stamp at each call', () => {
    const detection = detectionWith({ command: 'ls', destructive: false });
    const first = buildActionEffect('command-save', 'ls', detection);
    vi.setSystemTime(NOW + 1);
    expect(buildActionEffect('command-save', 'ls', detection)).not.toEqual(first);
  });

  test('pretty and minified JSON differ only in white space', () => {
    const detection = detectionWith({ valid: true, parsed: { 'a b': [' ', { c: 'd e' }] } });
    const textOf = (effect: ActionEffect) => (effect.kind === 'create-clip' ? effect.text : '');
    const pretty = textOf(buildActionEffect('json-pretty', '', detection));
    const minified = textOf(buildActionEffect('json-minify', '', detection));
    expect(JSON.parse(pretty)).toEqual(JSON.parse(minified));
    expect(pretty).not.toBe(minified);
  });

  test.each(['unknown', 'toString', '__proto__', 'constructor', ''])(
    '%j is not available',
    (actionId) => {
      expect(() => buildActionEffect(actionId, 'x', detectionWith({}))).toThrow(
        UNAVAILABLE_ACTION_MESSAGE,
      );
    },
  );
});
