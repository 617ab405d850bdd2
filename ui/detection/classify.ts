// The content type and language stored with a clip when it is built.

import { hasCodeSyntax } from './codeSyntax';
import { someLineStartsWith, trimText } from './text';

export type ContentType =
  | 'text'
  | 'link'
  | 'email'
  | 'phone'
  | 'file'
  | 'json'
  | 'command'
  | 'code'
  | 'otp'
  | 'password'
  | 'image'
  | 'other';

export interface ContentClassification {
  contentType: ContentType;
  detectedLanguage?: string;
}

const SIX_DIGITS = /^\d{6}$/;
const LINK = /^https?:\/\/\S+$/i;
// One "@" and no white space; the domain's dot is checked apart (see isEmailShaped).
const AT_SIGN_SHAPE = /^[^\s@]+@[^\s@]+$/;
const FILE_PATH = /^(?:[a-zA-Z]:\\|\\\\|~\/|\/)[^\n]/;
// Tried at each line start; a line begins only after a line feed.
const COMMAND_LINE =
  /(?:\$\s*)?(?:npm|npx|pnpm|yarn|bun|git|cd|ls|cat|curl|wget|docker|kubectl|cargo|python3?|node|brew|chmod|ssh)\b/y;
const PHONE = /^\+?[\d\s().-]{7,20}$/;
const CODE_KEYWORD =
  /\b(?:const|let|var|function|class|interface|import|export|def|fn|SELECT|CREATE TABLE)\b/;

/**
 * "^[^\s@]+@[^\s@]+\.[^\s@]+$" without its quadratic backtracking on long
 * dotted domains: the domain needs a dot that is neither its first nor its last character.
 */
function isEmailShaped(text: string): boolean {
  return AT_SIGN_SHAPE.test(text) && text.slice(text.indexOf('@') + 2, -1).includes('.');
}

/** Only an object or array counts; anything else must start with another character. */
function isJsonContainerText(text: string): boolean {
  if (!text.startsWith('{') && !text.startsWith('[')) return false;
  try {
    return typeof JSON.parse(text) === 'object';
  } catch {
    return false;
  }
}

function isPhone(text: string): boolean {
  return PHONE.test(text) && /\d/.test(text);
}

function isCode(text: string): boolean {
  return CODE_KEYWORD.test(text) || hasCodeSyntax(text);
}

const LANGUAGE_RULES: readonly (readonly [RegExp, string])[] = [
  [/^\s*[[{]/, 'JSON'],
  [/\b(?:const|let|var|function|import|export)\b|=>/, 'JavaScript'],
  [/\b(?:def|import|print|elif)\b/, 'Python'],
  [/\b(?:SELECT|INSERT|UPDATE|CREATE TABLE)\b/i, 'SQL'],
  [/^\s*<\/?[A-Za-z]/, 'HTML'],
  [/\b(?:fn|let mut|impl|pub)\b/, 'Rust'],
  [/^#!\/bin\/(?:ba)?sh|\b(?:echo|fi|then)\b/, 'Shell'],
];

/** The first language whose marks the text shows, or undefined. */
export function guessLanguage(text: string): string | undefined {
  return LANGUAGE_RULES.find(([pattern]) => pattern.test(text))?.[1];
}

export function classifyContent(text: string, isImage = false): ContentClassification {
  if (isImage) return { contentType: 'image' };
  const trimmed = trimText(text);
  if (trimmed === '') return { contentType: 'text' };
  if (SIX_DIGITS.test(trimmed)) return { contentType: 'otp' };
  if (LINK.test(trimmed)) return { contentType: 'link' };
  if (isEmailShaped(trimmed)) return { contentType: 'email' };
  if (FILE_PATH.test(trimmed)) return { contentType: 'file' };
  if (isJsonContainerText(trimmed)) return { contentType: 'json', detectedLanguage: 'JSON' };
  if (someLineStartsWith(trimmed, COMMAND_LINE))
    return { contentType: 'command', detectedLanguage: 'Shell' };
  if (isPhone(trimmed)) return { contentType: 'phone' };
  if (isCode(trimmed)) {
    const language = guessLanguage(trimmed);
    return language === undefined
      ? { contentType: 'code' }
      : { contentType: 'code', detectedLanguage: language };
  }
  return { contentType: 'text' };
}
