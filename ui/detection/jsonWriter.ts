// JSON text written without recursion: a parsed document may nest far deeper
// than the call stack that `JSON.stringify` needs for it.

import type { JsonValue } from './types';

interface OpenContainer {
  values: readonly JsonValue[];
  /** Member names of an object; undefined for an array. */
  names: readonly string[] | undefined;
  written: number;
}

/**
 * The same text as `JSON.stringify(value, null, indent)`: members in their own
 * order, shortest numbers, JSON escapes; an empty `indent` writes it compact.
 * Gives undefined as soon as the text would grow past `maxLength` code units.
 */
export function writeJson(
  value: JsonValue,
  indent = '',
  maxLength = Number.POSITIVE_INFINITY,
): string | undefined {
  const memberSeparator = indent === '' ? ':' : ': ';
  const lineBreaks: string[] = [];
  const lineBreak = (depth: number) =>
    indent === '' ? '' : (lineBreaks[depth] ??= `\n${indent.repeat(depth)}`);
  const open: OpenContainer[] = [];
  let text = '';
  let next: JsonValue | undefined = value;
  while (text.length <= maxLength) {
    const current = next;
    if (current !== undefined) {
      if (typeof current !== 'object' || current === null) text += JSON.stringify(current);
      else if (Array.isArray(current)) {
        if (current.length === 0) text += '[]';
        else {
          text += '[';
          open.push({ values: current, names: undefined, written: 0 });
        }
      } else {
        const names = Object.keys(current);
        if (names.length === 0) text += '{}';
        else {
          text += '{';
          open.push({ values: Object.values(current), names, written: 0 });
        }
      }
      next = undefined;
    }
    const container = open.at(-1);
    if (container === undefined) return text;
    const { values, names, written } = container;
    if (written === values.length) {
      open.pop();
      text += lineBreak(open.length) + (names === undefined ? ']' : '}');
      continue;
    }
    const name = names?.[written];
    text +=
      (written > 0 ? ',' : '') +
      lineBreak(open.length) +
      (name === undefined ? '' : JSON.stringify(name) + memberSeparator);
    container.written += 1;
    next = values[written];
  }
  return undefined;
}
