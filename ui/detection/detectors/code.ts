import { copyOriginalAction } from '../action';
import { hasCodeSyntax } from '../codeSyntax';
import { cutText, firstLine, someLineStartsWith } from '../text';
import type { Detection, Detector } from '../types';

const SIZE_LIMIT = 2_000_000;
const PREVIEW_LIMIT = 120;

// A keyword opening a line, tried at each line start. "[^\S\n]*" accepts the same
// texts as "\s*" would (the last line feed of a blank run starts a line too).
const LINE_KEYWORD =
  /[^\S\n]*(?:const|let|var|function|class|interface|import|export|def|fn|SELECT|CREATE TABLE)\b/y;

function isCode(text: string): boolean {
  return (
    text.length <= SIZE_LIMIT && (someLineStartsWith(text, LINE_KEYWORD) || hasCodeSyntax(text))
  );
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
