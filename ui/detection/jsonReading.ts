import type { JsonValue } from './types';

export type JsonObject = { [key: string]: JsonValue };

export type JsonContainer = JsonValue[] | JsonObject;

export type JsonReading = { ok: true; value: JsonValue } | { ok: false; message: string };

/** Parses RFC 8259 JSON; a failure carries the parser's message (possibly empty). */
export function readJson(text: string): JsonReading {
  try {
    return { ok: true, value: JSON.parse(text) as JsonValue };
  } catch (error) {
    return { ok: false, message: error instanceof Error ? error.message : '' };
  }
}

export function isJsonObject(value: JsonValue): value is JsonObject {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

export function isJsonContainer(value: JsonValue): value is JsonContainer {
  return typeof value === 'object' && value !== null;
}
