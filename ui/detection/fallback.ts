import { action, copyOriginalAction } from './action';
import { cutText, firstLine } from './text';
import type { Detection } from './types';

/** What a text is when no detector recognises it, or when it is blank. */
export function plainTextDetection(trimmed: string): Detection {
  return {
    type: 'text',
    confidence: 1,
    badge: 'TEXT',
    preview: cutText(firstLine(trimmed), 120),
    metadata: {},
    availableActions: [copyOriginalAction(), action('base64-encode', 'Encode Base64', 'binary')],
    searchText: 'plain text',
  };
}
