import fc from 'fast-check';
import { expect, test } from 'vitest';
import { writeJson } from './jsonWriter';
import type { JsonValue } from './types';

test('writes what JSON.stringify writes, compact and indented', () => {
  fc.assert(
    fc.property(fc.jsonValue(), (value) => {
      const parsed = JSON.parse(JSON.stringify(value)) as JsonValue;
      expect(writeJson(parsed)).toBe(JSON.stringify(parsed));
      expect(writeJson(parsed, '  ')).toBe(JSON.stringify(parsed, null, 2));
    }),
  );
});

test('stops once the text would grow past the limit', () => {
  expect(writeJson([1, 2], '', 5)).toBe('[1,2]');
  expect(writeJson([1, 2], '  ', 5)).toBeUndefined();
});

test('member order, escapes and numbers follow the parsed value', () => {
  const parsed = JSON.parse(
    '{"b":1,"2":-0,"a":"\\u0001\\"\\ud800","1":[{},[]],"c":1e21}',
  ) as JsonValue;
  expect(writeJson(parsed)).toBe('{"1":[{},[]],"2":0,"b":1,"a":"\\u0001\\"\\ud800","c":1e+21}');
});

test('nesting deeper than the call stack', () => {
  const depth = 100_000;
  const parsed = JSON.parse(`${'['.repeat(depth)}${']'.repeat(depth)}`) as JsonValue;
  expect(writeJson(parsed)).toBe(`${'['.repeat(depth)}${']'.repeat(depth)}`);
});
