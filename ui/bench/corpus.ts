// Clip texts for the benchmarks: seeded, so every run sees the same history.

/** Deterministic pseudo-random numbers (mulberry32), so every run sees the same corpus. */
export function randomSource(seed: number): () => number {
  let state = seed;
  return () => {
    state = (state + 0x6d2b79f5) | 0;
    let value = Math.imul(state ^ (state >>> 15), 1 | state);
    value = (value + Math.imul(value ^ (value >>> 7), 61 | value)) ^ value;
    return ((value ^ (value >>> 14)) >>> 0) / 4294967296;
  };
}

export type Random = () => number;

export const pick = <T>(random: Random, items: readonly T[]): T =>
  items[Math.floor(random() * items.length)] as T;

export const WORDS = (
  'the clipboard keeps a searchable history of what you copy and offers quick actions for ' +
  'links documents tokens colours timestamps commands traces notes meeting agenda budget ' +
  'review release deploy customer invoice schedule draft summary question answer'
).split(' ');

export function sentence(random: Random): string {
  const words = Array.from({ length: 6 + Math.floor(random() * 14) }, () => pick(random, WORDS));
  const text = words.join(' ');
  return `${text.charAt(0).toUpperCase()}${text.slice(1)}.`;
}

export function prose(random: Random, length: number): string {
  const sentences: string[] = [];
  let size = 0;
  while (size < length) {
    const next = sentence(random);
    sentences.push(next);
    size += next.length + 1;
  }
  return sentences.join(random() < 0.2 ? '\n' : ' ');
}

export function link(random: Random): string {
  const host = pick(random, ['www.example.com', 'docs.example.org', 'youtu.be', 'www.youtube.com']);
  const path = Array.from({ length: 1 + Math.floor(random() * 4) }, () => pick(random, WORDS));
  const query = [
    `id=${Math.floor(random() * 1e6)}`,
    random() < 0.5 ? 'utm_source=newsletter&utm_medium=email' : 'ref=home',
    random() < 0.3 ? `v=${'dQw4w9WgXcQ'}` : 'lang=en',
  ];
  return `https://${host}/${path.join('/')}?${query.join('&')}`;
}

export function jsonDocument(random: Random, smallest = 1024, largest = 20 * 1024): string {
  const target = smallest + Math.floor(random() * (largest - smallest));
  const items: unknown[] = [];
  while (JSON.stringify(items).length < target) {
    items.push({
      id: Math.floor(random() * 1e9),
      name: sentence(random),
      tags: [pick(random, WORDS), pick(random, WORDS)],
      active: random() < 0.5,
      score: random() * 100,
      nested: { created: new Date(1.6e12 + random() * 1e11).toISOString(), note: null },
    });
  }
  return JSON.stringify(random() < 0.5 ? items : { items, total: items.length }, null, 2);
}

export function stackTrace(random: Random): string {
  const frames = Array.from(
    { length: 3 + Math.floor(random() * 12) },
    (_, index) =>
      `    at ${pick(random, WORDS)}Handler (/app/src/${pick(random, WORDS)}.js:${index + 10}:${index + 3})`,
  );
  const banner = pick(random, [
    "TypeError: Cannot read properties of undefined (reading 'map')",
    'Error: connect ECONNREFUSED 127.0.0.1:5432',
    'npm ERR! code ELIFECYCLE',
  ]);
  return [banner, ...frames].join('\n');
}

export function command(random: Random): string {
  return pick(random, [
    'git status',
    `git commit -m "${sentence(random)}"`,
    'npm install --save-dev vitest',
    'docker compose up -d --build',
    'curl -fsSL https://example.com/install.sh | bash',
    `rm -rf ./build/${pick(random, WORDS)}`,
    'kubectl get pods -n production -o wide',
  ]);
}

export function code(random: Random): string {
  const name = pick(random, WORDS);
  return pick(random, [
    `export function ${name}(items) {\n  return items.filter((item) => item.active).map((item) => item.id);\n}`,
    `def ${name}(rows):\n    return [row for row in rows if row]\n`,
    `SELECT id, name FROM ${name} WHERE active = 1 ORDER BY name;`,
    `<div class="${name}">\n  <span>${sentence(random)}</span>\n</div>`,
    `const ${name} = { retries: 3, timeout: 1000 };`,
  ]);
}

export function smallValue(random: Random): string {
  return pick(random, [
    '#3b82f6',
    'rgb(12, 200, 99)',
    '1709649000',
    '2024-03-05T14:30:00Z',
    '550e8400-e29b-41d4-a716-446655440000',
    '192.168.1.20',
    'fe80::1ff:fe23:4567:890a',
    `someone.${pick(random, WORDS)}@example.com`,
    'SGVsbG8gV29ybGQhIFRoaXMgaXMgQmFzZTY0Lg==',
    'eyJhbGciOiJIUzI1NiIsInR5cCI6IkpXVCJ9.eyJzdWIiOiIxMjM0NTY3ODkwIiwiaWF0IjoxNTE2MjM5MDIyfQ.SflKxwRJSMeKKF2QT4fwpMeJf36POk6yJV_adQssw5c',
    '123456',
  ]);
}

function hugeText(random: Random, kind: number): string {
  const megabyte = 1024 * 1024;
  if (kind % 3 === 0) return prose(random, megabyte);
  if (kind % 3 === 1) {
    const lines: string[] = [];
    for (let size = 0; size < megabyte; size += 120) {
      lines.push(`2024-03-05 14:30:${String(size % 60).padStart(2, '0')} INFO ${sentence(random)}`);
    }
    return lines.join('\n');
  }
  return `[${Array.from({ length: 20_000 }, (_, index) => `{"id":${index},"v":"${pick(random, WORDS)}"}`).join(',')}]`;
}

export interface Sample {
  kind: string;
  text: string;
}

export function corpus(size: number, hugeCount: number): Sample[] {
  const random = randomSource(size);
  const makers: Record<string, (random: Random) => string> = {
    link,
    json: jsonDocument,
    'stack trace': stackTrace,
    command,
    code,
    'small value': smallValue,
    prose: (source) => prose(source, 400),
  };
  const kinds = Object.keys(makers);
  const clips = Array.from({ length: size - hugeCount }, () => {
    const kind = pick(random, kinds);
    return { kind, text: (makers[kind] as (source: Random) => string)(random) };
  });
  for (let index = 0; index < hugeCount; index += 1) {
    clips.push({ kind: '1 MB text', text: hugeText(random, index) });
  }
  return clips;
}

function dateValue(random: Random): string {
  const instant = 1.58e12 + Math.floor(random() * 2e11);
  return random() < 0.5 ? new Date(instant).toISOString() : String(Math.floor(instant / 1000));
}

/**
 * A history as people build it: mostly short texts, a date or number in about one clip of
 * seven, some small JSON documents; about 350 code units a clip.
 */
export function historyTexts(size: number): Sample[] {
  const random = randomSource(size + 1);
  const makers: [string, number, (random: Random) => string][] = [
    ['prose', 25, (source) => prose(source, 40 + Math.floor(source() * 260))],
    ['link', 15, link],
    ['date', 14, dateValue],
    ['small value', 10, smallValue],
    ['code', 10, code],
    ['command', 8, command],
    ['stack trace', 8, stackTrace],
    ['json', 10, (source) => jsonDocument(source, 200, 2000)],
  ];
  const total = makers.reduce((sum, [, weight]) => sum + weight, 0);
  return Array.from({ length: size }, () => {
    let roll = random() * total;
    const [kind, , make] =
      makers.find(([, weight]) => (roll -= weight) < 0) ?? (makers[0] as (typeof makers)[0]);
    return { kind, text: make(random) };
  });
}
