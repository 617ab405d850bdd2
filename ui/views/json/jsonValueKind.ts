import type { JsonValue } from '../../detection';

export type JsonValueKind = 'null' | 'array' | 'object' | 'string' | 'number' | 'boolean';

export function jsonValueKind(value: JsonValue): JsonValueKind {
  if (value === null) return 'null';
  if (Array.isArray(value)) return 'array';
  return typeof value as 'object' | 'string' | 'number' | 'boolean';
}

/** "Array(n)", "Object(n)", or the value itself as compact JSON. */
export function jsonSummary(value: JsonValue): string {
  if (Array.isArray(value)) return `Array(${value.length})`;
  if (value !== null && typeof value === 'object') return `Object(${Object.keys(value).length})`;
  return JSON.stringify(value);
}

/** Labelled children of a container: "[0]", "[1]"… for arrays, member names for objects. */
export function jsonChildren(value: JsonValue): [label: string, child: JsonValue][] {
  if (Array.isArray(value)) return value.map((child, index) => [`[${index}]`, child]);
  if (value !== null && typeof value === 'object') return Object.entries(value);
  return [];
}
