import { action, copyOriginalAction } from '../action';
import { cutText, someLineStartsWith, trimText } from '../text';
import type { Detection, Detector } from '../types';

const SIZE_LIMIT = 2_000_000;
const SUMMARY_LIMIT = 180;

// Error signatures that open a line, tried at each line start: npm errors, failed
// builds, shell errors and "error:" lines ignore case; JavaScript errors, Python
// tracebacks and Java exceptions do not.
const LINE_SIGNATURES_ANY_CASE =
  /npm ERR!|(?:BUILD|TASK) FAILED\b|(?:zsh|bash|sh): .*(?:command not found|permission denied|no such file)|error(?:\[[A-Z0-9]+\])?:/iy;
const LINE_SIGNATURES_EXACT_CASE =
  /(?:TypeError|ReferenceError|SyntaxError|RangeError):|Traceback \(most recent call last\):|Exception in thread /y;

/**
 * A frame "at name (file:line:column)", that is "\bat .+\([^\n]+:\d+:\d+\)",
 * found in linear time (that pattern backtracks cubically on long lines). For
 * each "at ", the nearest "(" before a line break is the best candidate; when
 * the rest of its line holds no ":line:column)", no later "at " of that line can
 * do better, so the search resumes on the next line.
 */
function hasStackFrame(text: string): boolean {
  const frameStart = /\bat /g;
  const openingOrBreak = /[(\n\r\u2028\u2029]/g;
  const positionOrLineFeed = /\n|[^\n]:\d+:\d+\)/g;
  for (let start = frameStart.exec(text); start; start = frameStart.exec(text)) {
    const nameStart = start.index + 3;
    openingOrBreak.lastIndex = nameStart;
    let opening = openingOrBreak.exec(text);
    // A "(" right after "at " is the one character ".+" needs; look for the next.
    if (opening?.index === nameStart && opening[0] === '(') opening = openingOrBreak.exec(text);
    if (!opening) return false;
    frameStart.lastIndex = opening.index + 1;
    if (opening[0] !== '(') continue;
    positionOrLineFeed.lastIndex = opening.index + 1;
    const end = positionOrLineFeed.exec(text);
    if (!end) return false;
    if (end[0] !== '\n') return true;
    frameStart.lastIndex = end.index + 1;
  }
  return false;
}

function isTerminalError(text: string): boolean {
  return (
    text.length <= SIZE_LIMIT &&
    (someLineStartsWith(text, LINE_SIGNATURES_ANY_CASE) ||
      someLineStartsWith(text, LINE_SIGNATURES_EXACT_CASE) ||
      hasStackFrame(text))
  );
}

function firstNonEmptyLine(text: string): string | undefined {
  let start = 0;
  while (start <= text.length) {
    const end = text.indexOf('\n', start);
    const line = trimText(text.slice(start, end < 0 ? text.length : end));
    if (line !== '') return line;
    if (end < 0) return undefined;
    start = end + 1;
  }
  return undefined;
}

// The character classes of the e-mail pattern, tested one character at a time.
const EMAIL_LOCAL_CHAR = /^[A-Z0-9._%+-]$/i;
const EMAIL_DOMAIN_CHAR = /^[A-Z0-9.-]$/i;
const ASCII_LETTER = /^[A-Z]$/i;

function isCharOf(set: RegExp, text: string, index: number): boolean {
  return set.test(text.charAt(index));
}

/**
 * End of the greedy match of "[A-Z0-9.-]+\.[A-Z]{2,}" starting at `from`, or -1:
 * the last dot after at least one domain character that two or more letters follow.
 */
function emailDomainEnd(text: string, from: number): number {
  let runEnd = from;
  while (isCharOf(EMAIL_DOMAIN_CHAR, text, runEnd)) runEnd += 1;
  for (let dot = runEnd - 1; dot > from; dot -= 1) {
    if (text.charAt(dot) !== '.') continue;
    let end = dot + 1;
    while (isCharOf(ASCII_LETTER, text, end)) end += 1;
    if (end - dot > 2) return end;
  }
  return -1;
}

/**
 * Replaces what "[A-Z0-9._%+-]+@[A-Z0-9.-]+\.[A-Z]{2,}" (case-insensitive) matches,
 * with the same leftmost, greedy matches, but without the quadratic retries of
 * that pattern along a long run of address characters that no "@" follows.
 */
function redactEmails(text: string): string {
  let redacted = '';
  let copied = 0;
  for (let at = text.indexOf('@'); at >= 0; at = text.indexOf('@', Math.max(at + 1, copied))) {
    let start = at;
    while (start > copied && isCharOf(EMAIL_LOCAL_CHAR, text, start - 1)) start -= 1;
    const end = start < at ? emailDomainEnd(text, at + 1) : -1;
    if (end < 0) continue;
    redacted += `${text.slice(copied, start)}[email]`;
    copied = end;
  }
  return redacted + text.slice(copied);
}

/** The first non-empty line with addresses and token-like values hidden, so it may go to a web search. */
function summarise(text: string): string {
  const line = firstNonEmptyLine(text) ?? 'terminal error';
  const withoutLinks = line.replace(/https?:\/\/\S+/gi, '[url]');
  // Web tokens, secret and publishable keys, GitHub personal access tokens.
  const redacted = redactEmails(withoutLinks).replace(
    /(?:eyJ|[sp]k_|ghp_)[A-Za-z0-9._-]{12,}/g,
    '[redacted]',
  );
  return cutText(redacted, SUMMARY_LIMIT);
}

export const terminalErrorDetector: Detector = {
  id: 'terminal-error',
  priority: 20,
  canDetect: isTerminalError,
  detect(text): Detection | undefined {
    if (!isTerminalError(text)) return undefined;
    const summary = summarise(text);
    return {
      type: 'terminal-error',
      confidence: 0.91,
      badge: 'ERROR',
      preview: summary,
      metadata: { summary },
      availableActions: [
        action('terminal-search', 'Search', 'search', 'external'),
        action('terminal-save-error', 'Save Error', 'save'),
        copyOriginalAction(),
      ],
      searchText: `terminal error stack trace failure exception ${summary}`,
    };
  },
};
