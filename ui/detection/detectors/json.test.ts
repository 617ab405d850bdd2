import { describe, expect, test } from 'vitest';
import { jsonDetector } from './json';

describe('json detector', () => {
  test.each([
    ['{}', 'Object · 0 keys', 0, 1],
    ['[]', 'Array · 0 items', 0, 1],
    ['[1]', 'Array · 1 items', 1, 1],
    ['[[]]', 'Array · 1 items', 1, 2],
    ['{"a":1,"b":{"c":[true]},"a":2}', 'Object · 2 keys', 2, 3],
    ['[{"a":[[1]]},[],{"b":{}}]', 'Array · 3 items', 3, 4],
  ])('%s → %s', (text, preview, itemCount, depth) => {
    const detection = jsonDetector.detect(text);
    expect(detection?.preview).toBe(preview);
    expect(detection?.metadata).toMatchObject({ valid: true, itemCount, depth });
    expect(detection?.confidence).toBe(0.98);
  });

  test('keeps the member order of the parsed value, array-index names first', () => {
    const parsed = jsonDetector.detect('{"b":1,"2":0,"a":2,"1":3,"b":4}')?.metadata['parsed'];
    expect(JSON.stringify(parsed)).toBe('{"1":3,"2":0,"b":4,"a":2}');
  });

  test('valid documents offer the five JSON actions and a search text', () => {
    const detection = jsonDetector.detect('{"a":1}');
    expect(detection?.availableActions.map((action) => action.id)).toEqual([
      'json-pretty',
      'json-validate',
      'json-minify',
      'json-save',
      'json-copy-formatted',
    ]);
    expect(detection?.searchText).toBe('json valid Object 1 keys items nesting');
  });

  test('depth stops at 100 however deep the document', () => {
    const deep = '['.repeat(150) + ']'.repeat(150);
    expect(jsonDetector.detect(deep)?.metadata['depth']).toBe(100);
  });

  test.each([
    '{3F2504E0-4F89-11D3-9A0C-0305E82C3301}',
    '[::1]',
    '{ a: 1 }',
    '[1,]',
    '['.repeat(1e5) + ']',
  ])('bracketed non-JSON %s is invalid JSON', (text) => {
    const detection = jsonDetector.detect(text);
    expect(detection).toMatchObject({ preview: 'Invalid JSON', confidence: 0.86 });
    const parseError = detection?.metadata['parseError'];
    expect(typeof parseError === 'string' && parseError.length > 0).toBe(true);
    expect(String(parseError).length).toBeLessThanOrEqual(220);
    expect(detection?.availableActions.map((action) => action.id)).toEqual([
      'json-validate',
      'copy-original',
    ]);
    expect(detection?.searchText).toBe(`json invalid parse error ${String(parseError)}`);
  });

  test.each(['"text"', '{"a":1', 'a{}', '42'])('%s is not accepted', (text) => {
    expect(jsonDetector.canDetect(text)).toBe(false);
    expect(jsonDetector.detect(text)).toBeUndefined();
  });
});
