import { action, copyOriginalAction } from '../action';
import { cutText, firstLine } from '../text';
import type { Detection, Detector } from '../types';

const SIZE_LIMIT = 20_000;
const PREVIEW_LIMIT = 120;

const COMMAND_START =
  /^(?:\$\s*)?(?:npm|npx|pnpm|yarn|bun|git|cd|ls|cat|curl|wget|docker|kubectl|cargo|python3?|node|brew|chmod|chown|ssh|sudo|rm|mkdir|cp|mv|grep|rg)\b/i;
const PROMPT = /^\$\s*/;
// rm, mkfs, dd, shutdown, reboot or a recursive chmod/chown as the command, after
// a separator or after sudo; or a download piped into a shell.
const DESTRUCTIVE =
  /(?:^|[;&|]\s*|\bsudo\s+)(?:rm\b|mkfs\b|dd\b|shutdown\b|reboot\b|chmod\s+-R\b|chown\s+-R\b)|\b(?:curl|wget)\b[^\n|]*\|\s*(?:ba)?sh\b/i;

/** A blank line (two line feeds in a row) ends a command, so such text is prose or a script. */
function isCommand(text: string): boolean {
  return text.length <= SIZE_LIMIT && COMMAND_START.test(text) && !text.includes('\n\n');
}

export const commandDetector: Detector = {
  id: 'command',
  priority: 15,
  canDetect: isCommand,
  detect(text): Detection | undefined {
    if (!isCommand(text)) return undefined;
    const command = text.replace(PROMPT, '');
    const destructive = DESTRUCTIVE.test(command);
    return {
      type: 'command',
      confidence: 0.88,
      badge: 'COMMAND',
      preview: cutText(firstLine(command), PREVIEW_LIMIT),
      metadata: { command, destructive },
      availableActions: [
        copyOriginalAction(),
        action(
          'command-run',
          'Run in Terminal',
          'terminal',
          destructive ? 'destructive' : 'command',
        ),
        action('command-save', 'Save Command', 'save'),
      ],
      searchText: `terminal shell command ${destructive ? 'dangerous destructive' : ''}`,
    };
  },
};
