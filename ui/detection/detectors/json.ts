import { action, copyOriginalAction } from '../action';
import { isJsonContainer, readJson, type JsonContainer } from '../jsonReading';
import { cutText } from '../text';
import type { Detection, Detector, JsonValue } from '../types';

const MAX_DEPTH = 100;
const PARSE_ERROR_LIMIT = 220;

function isBracketed(text: string): boolean {
  return (
    (text.startsWith('{') && text.endsWith('}')) || (text.startsWith('[') && text.endsWith(']'))
  );
}

/** Nesting depth, never descending past level 100 so deep documents stay cheap. */
function nestingDepth(value: JsonValue, level = 0): number {
  if (level >= MAX_DEPTH || !isJsonContainer(value)) return level;
  // A parsed array holds exactly its values; Object.values would copy it, slowly.
  const children = Array.isArray(value) ? value : Object.values(value);
  if (children.length === 0) return level + 1;
  let depth = level + 1;
  for (const child of children) depth = Math.max(depth, nestingDepth(child, level + 1));
  return depth;
}

function validDetection(value: JsonContainer): Detection {
  const topLevelType = Array.isArray(value) ? 'Array' : 'Object';
  const itemCount = Object.keys(value).length;
  return {
    type: 'json',
    confidence: 0.98,
    badge: 'JSON',
    preview: `${topLevelType} · ${itemCount} ${Array.isArray(value) ? 'items' : 'keys'}`,
    metadata: { valid: true, topLevelType, itemCount, depth: nestingDepth(value), parsed: value },
    availableActions: [
      action('json-pretty', 'Pretty', 'align-left'),
      action('json-validate', 'Validate', 'check-circle'),
      action('json-minify', 'Minify', 'shrink'),
      action('json-save', 'Save', 'save'),
      action('json-copy-formatted', 'Copy Formatted', 'copy'),
    ],
    searchText: `json valid ${topLevelType} ${itemCount} keys items nesting`,
  };
}

function invalidDetection(message: string): Detection {
  const parseError = cutText(message, PARSE_ERROR_LIMIT) || 'The value is not valid JSON.';
  return {
    type: 'json',
    confidence: 0.86,
    badge: 'JSON',
    preview: 'Invalid JSON',
    metadata: { valid: false, parseError },
    availableActions: [action('json-validate', 'Validate', 'alert-circle'), copyOriginalAction()],
    searchText: `json invalid parse error ${parseError}`,
  };
}

/** Every bracketed text is JSON, valid or not. */
export const jsonDetector: Detector = {
  id: 'json',
  priority: 70,
  canDetect: isBracketed,
  detect(text) {
    if (!isBracketed(text)) return undefined;
    const reading = readJson(text);
    if (!reading.ok) return invalidDetection(reading.message);
    // A bracketed text that parses is always an array or an object.
    return validDetection(reading.value as JsonContainer);
  },
};
