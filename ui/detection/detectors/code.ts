import { copyOriginalAction } from '../action';
import { hasCodeSyntax } from '../codeSyntax';
import { cutText, firstLine } from '../text';
import type { Detection, Detector } from '../types';

const SIZE_LIMIT = 2_000_000;
const PREVIEW_LIMIT = 120;

// A keyword opening a line. "[^\S\n]*" accepts the same texts as "\s*" (the last
// line feed of any blank run starts a line too) without rescanning long blank runs.
const LINE_KEYWORD =
  /(?:^|\n)[^\S\n]*(?:const|let|var|function|class|interface|import|export|def|fn|SELECT|CREATE TABLE)\b/;

function isCode(text: string): boolean {
  return text.length <= SIZE_LIMIT && (LINE_KEYWORD.test(text) || hasCodeSyntax(text));
}

export const codeDetector: Detector = {
  id: 'code',
  priority: 10,
  canDetect: isCode,
  detect(text): Detection | undefined {
    if (!isCode(text)) return undefined;
    return {
      type: 'code',
      confidence: 0.74,
      badge: 'CODE',
      preview: cutText(firstLine(text), PREVIEW_LIMIT),
      metadata: {},
      availableActions: [copyOriginalAction()],
      searchText: 'code snippet source programming',
    };
  },
};
