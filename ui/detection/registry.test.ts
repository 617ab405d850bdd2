import fc from 'fast-check';
import { describe, expect, test, vi } from 'vitest';
import { DetectionRegistry, detectionRegistry, searchKey } from './registry';
import type { Detection, Detector, DetectorType } from './types';

function stubDetector(
  id: DetectorType,
  priority: number,
  accepts: (text: string) => boolean,
): Detector {
  const detection: Detection = {
    type: id,
    confidence: 0.5,
    badge: id.toUpperCase(),
    preview: id,
    metadata: {},
    availableActions: [],
    searchText: id,
  };
  return {
    id,
    priority,
    canDetect: accepts,
    detect: (text) => (accepts(text) ? detection : undefined),
  };
}

describe('detection registry', () => {
  test('orders the twelve detectors by priority', () => {
    expect(detectionRegistry.detectors.map((detector) => detector.id)).toEqual([
      'jwt',
      'url',
      'email',
      'json',
      'color',
      'ip',
      'uuid',
      'date',
      'base64',
      'terminal-error',
      'command',
      'code',
    ]);
  });

  test('the highest priority wins whatever the confidence, and detectors see trimmed text', () => {
    const seen: string[] = [];
    const registry = new DetectionRegistry([
      stubDetector('code', 10, () => true),
      stubDetector('url', 90, (text) => {
        seen.push(text);
        return true;
      }),
      stubDetector('ip', 50, () => false),
    ]);
    expect(registry.detectAll('  x \n').map((detection) => detection.type)).toEqual([
      'url',
      'code',
    ]);
    expect(registry.detect('  x \n').type).toBe('url');
    expect(new Set(seen)).toEqual(new Set(['x']));
  });

  test('[::1] is won by invalid JSON, ahead of the IP detector', () => {
    const all = detectionRegistry.detectAll('[::1]');
    expect(all.map((detection) => detection.type)).toEqual(['json', 'ip']);
    expect(all[0]?.preview).toBe('Invalid JSON');
    expect(detectionRegistry.detect('[::1]')).toEqual(all[0]);
    expect(detectionRegistry.detect('::1]').type).toBe('ip');
  });

  test.each([' \n\t\u3000 ', ''])(
    'a blank text %j yields the fallback with an empty preview',
    (text) => {
      const fallback = {
        type: 'text',
        confidence: 1,
        badge: 'TEXT',
        preview: '',
        metadata: {},
        availableActions: [
          { id: 'copy-original', title: 'Copy', icon: 'copy', riskLevel: 'safe' },
          { id: 'base64-encode', title: 'Encode Base64', icon: 'binary', riskLevel: 'safe' },
        ],
        searchText: 'plain text',
      };
      expect(detectionRegistry.detectAll(text)).toEqual([fallback]);
      expect(detectionRegistry.detect(text)).toEqual(fallback);
    },
  );

  test('a text nobody accepts: no detections, and the fallback previews its first line', () => {
    const text = `  Dear team,\r\nthe ${'long '.repeat(40)}meeting moved.\n`;
    expect(detectionRegistry.detectAll(text)).toEqual([]);
    const fallback = detectionRegistry.detect(text);
    expect(fallback.type).toBe('text');
    expect(fallback.preview).toBe('Dear team,');
    expect(detectionRegistry.detect('😀'.repeat(61)).preview).toBe('😀'.repeat(60));
  });

  test.each([
    ['eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxIn0.c2ln', 'jwt'],
    ['https://example.com/?utm_source=x', 'url'],
    ['ada@example.com', 'email'],
    ['{"a": [1, 2]}', 'json'],
    ['#C0FFEE', 'color'],
    ['192.168.0.1', 'ip'],
    ['3f2504e0-4f89-41d3-9a0c-0305e82c3301', 'uuid'],
    ['1709649000', 'date'],
    ['SGVsbG8gV29ybGQh', 'base64'],
    ['$ npm install --save-dev vitest', 'command'],
    ['const answer = 42;', 'code'],
    ['Just a sentence.', 'text'],
  ])('%s is won by %s', (text, type) => {
    expect(detectionRegistry.detect(`\n ${text} \n`).type).toBe(type);
  });

  test('searchKey joins badge, type, preview and search text', () => {
    expect(searchKey(' 3F2504E0-4F89-41D3-9A0C-0305E82C3301 ')).toBe(
      'UUID uuid UUID · Version 4 uuid guid version 4 3f2504e0-4f89-41d3-9a0c-0305e82c3301',
    );
    expect(searchKey('   ')).toBe('TEXT text  plain text');
  });

  test.each([
    ['two million units of one letter', 'a'.repeat(2_000_000)],
    ['two million units of Base64', 'QUJD'.repeat(500_000)],
    ['deeply nested brackets', '['.repeat(1_000_000) + ']'.repeat(1_000_000)],
    ['unbalanced brackets', '{'.repeat(1_000_000)],
    ['lone surrogates and NULs', '\ud800\0\udfff\0'.repeat(10_000)],
    ['a long almost-address', `a@${'a.'.repeat(500_000)}-`],
    ['a long almost-colour', `hsl(${'1'.repeat(1_000_000)}`],
    ['a long almost-token', `${'a'.repeat(1_000_000)}.${'b'.repeat(1_000_000)}.`],
  ])('%s comes back', (_case, text) => {
    expect(detectionRegistry.detect(text).type).toEqual(expect.any(String));
    expect(searchKey(text)).toEqual(expect.any(String));
  });

  test('execute copies the clip text as stored, not the trimmed text the detectors saw', () => {
    const text = '\n  https://example.com/  \n';
    expect(detectionRegistry.execute('copy-original', text)).toEqual({
      kind: 'copy',
      text,
      message: 'Copied',
    });
  });

  test('execute reads the given detection, else the winner, and refuses only unknown ids', () => {
    const url = detectionRegistry.detect('https://example.com/?fbclid=1');
    expect(detectionRegistry.execute('url-copy-domain', 'ignored', url)).toMatchObject({
      text: 'example.com',
    });
    expect(
      detectionRegistry.execute('url-copy-clean', 'https://example.com/?fbclid=1'),
    ).toMatchObject({
      text: 'https://example.com/',
    });
    expect(() => detectionRegistry.execute('color-copy-hex', 'plain words')).not.toThrow();
    expect(() => detectionRegistry.execute('url-shorten', 'https://example.com/')).toThrow(
      'This action is not available for the selected clipboard item.',
    );
  });

  const randomTexts = fc.oneof(
    fc.string({
      unit: fc.nat({ max: 0xffff }).map((unit) => String.fromCharCode(unit)),
      maxLength: 120,
    }),
    fc.string({
      unit: fc.constantFrom(...'[]{}.:#@/-_=+0123456789abcdefABCDEF \n\t%$(),'),
      maxLength: 80,
    }),
  );

  test('random texts never make the registry throw, and its winner heads detectAll', () => {
    fc.assert(
      fc.property(randomTexts, (text) => {
        const all = detectionRegistry.detectAll(text);
        const winner = detectionRegistry.detect(text);
        expect(all[0] ?? winner).toEqual(winner);
        searchKey(text);
        for (const { id } of winner.availableActions) detectionRegistry.execute(id, text, winner);
      }),
      { numRuns: 2000 },
    );
  });

  test('every detector detects exactly what it accepts', () => {
    fc.assert(
      fc.property(randomTexts, (text) => {
        const trimmed = text.trim();
        for (const detector of detectionRegistry.detectors) {
          expect([detector.id, detector.detect(trimmed) !== undefined]).toEqual([
            detector.id,
            detector.canDetect(trimmed),
          ]);
        }
      }),
      { numRuns: 1000 },
    );
  });

  const plainKey = (text: string): string => {
    const { badge, type, preview, searchText } = detectionRegistry.detect(text);
    return [badge, type, preview, searchText].join(' ');
  };

  test('searchKey gives the key of the winner, first and again', () => {
    const texts = fc.oneof(
      randomTexts,
      fc.json(),
      fc.webUrl({ withQueryParameters: true, withFragments: true }),
      fc.emailAddress(),
      fc.uuid(),
      fc.ipV6(),
      fc.string().map((text) => Buffer.from(text.repeat(4)).toString('base64')),
      fc.date().map((date) => (Number.isNaN(date.getTime()) ? '' : date.toISOString())),
    );
    fc.assert(
      fc.property(texts, (text) => {
        expect(searchKey(text)).toBe(plainKey(text));
        expect(searchKey(text)).toBe(plainKey(text));
      }),
      { numRuns: 2000 },
    );
  });

  test('the key of a token follows the clock', () => {
    vi.useFakeTimers();
    try {
      vi.setSystemTime(Date.UTC(2024, 2, 5, 14, 30));
      const payload = Buffer.from(JSON.stringify({ exp: Date.UTC(2024, 2, 5, 15) / 1000 }));
      const token = `eyJhbGciOiJIUzI1NiJ9.${payload.toString('base64url')}.c2ln`;
      expect(searchKey(token)).toContain('expires in 30m');
      vi.setSystemTime(Date.UTC(2024, 2, 5, 14, 50));
      expect(searchKey(token)).toContain('expires in 10m');
    } finally {
      vi.useRealTimers();
    }
  });

  test('the key of a date follows the time zone', () => {
    const text = '2024-03-05T14:30:00Z';
    const local = (): string =>
      new Intl.DateTimeFormat(undefined, { dateStyle: 'medium', timeStyle: 'long' }).format(
        new Date(text),
      );
    const zone = process.env['TZ'] ?? '';
    try {
      process.env['TZ'] = 'Asia/Tokyo';
      const inTokyo = local();
      expect(searchKey(text)).toContain(` ${inTokyo} `);
      process.env['TZ'] = 'Europe/Paris';
      expect(local()).not.toBe(inTokyo);
      expect(searchKey(text)).toContain(` ${local()} `);
      // Back in the first zone, the key reads as it did there.
      process.env['TZ'] = 'Asia/Tokyo';
      expect(searchKey(text)).toContain(` ${inTokyo} `);
    } finally {
      process.env['TZ'] = zone;
    }
  });
});
