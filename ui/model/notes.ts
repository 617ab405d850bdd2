// Notes are clips written by the user, told apart by their source; every note this
// system creates or saves is a "Daily note".

import type { Clip } from './clip';
import {
  buildClip,
  DAILY_NOTE_SOURCE,
  deriveTitle,
  isNote,
  normalizeContent,
  nowIso,
  trashClip,
} from './clip';
import { isTrashed } from './clipList';
import type { NoteOperations, StoreContext } from './historyTypes';
import { withoutFields } from './record';
import { richToPlainText } from './richText';
import { utf8Length } from './text';

/** The most UTF-8 bytes storage keeps in a title. */
const TITLE_LIMIT_BYTES = 512;

/** Why storage would refuse `title`, told before saving so that the user can shorten it. */
export function titleProblem(title: string): string | undefined {
  const bytes = utf8Length(title);
  return bytes > TITLE_LIMIT_BYTES
    ? `Title is too long (${bytes} / ${TITLE_LIMIT_BYTES})`
    : undefined;
}

/** The fields every note carries, whatever it was built from. */
function asNote(clip: Clip, body: string, plainText: string, title: string): Clip {
  return {
    ...withoutFields(clip, 'detectedLanguage', 'expiresAt'),
    title,
    rawContent: body,
    normalizedContent: normalizeContent(plainText),
    contentType: 'text',
    isSensitive: false,
    sourceApplication: DAILY_NOTE_SOURCE,
  };
}

function newNote(body: string, plainText: string, title: string, color?: string): Clip {
  // Notes are never sensitive, so the classifier is not asked.
  const built = buildClip(body, { sensitiveDetection: false }, DAILY_NOTE_SOURCE);
  return { ...asNote(built, body, plainText, title), ...(color === undefined ? {} : { color }) };
}

function localDay(timestamp: string): string | undefined {
  const date = new Date(timestamp);
  if (Number.isNaN(date.getTime())) return undefined;
  return `${date.getFullYear()}-${date.getMonth()}-${date.getDate()}`;
}

function instant(timestamp: string): number {
  const time = Date.parse(timestamp);
  return Number.isNaN(time) ? -Infinity : time;
}

/** A "Daily note" first, then the latest update, then the first in list order. */
function survivorOf(group: readonly Clip[]): Clip {
  const rank = (note: Clip) => (note.sourceApplication === DAILY_NOTE_SOURCE ? 1 : 0);
  return group.reduce((best, note) =>
    rank(note) > rank(best) ||
    (rank(note) === rank(best) && instant(note.updatedAt) > instant(best.updatedAt))
      ? note
      : best,
  );
}

function mergeGroup(group: readonly Clip[], at: string): Clip[] {
  const survivor = survivorOf(group);
  let merged = richToPlainText(survivor.rawContent).trim();
  const oldestFirst = [...group].sort((a, b) => instant(a.createdAt) - instant(b.createdAt));
  for (const note of oldestFirst) {
    const text = richToPlainText(note.rawContent).trim();
    if (note === survivor || text === '' || merged.includes(text)) continue;
    merged = merged === '' ? text : `${merged}\n\n${text}`;
  }
  const title = merged === '' ? 'Daily note' : deriveTitle(merged);
  return [
    { ...asNote(survivor, merged, merged, title), updatedAt: at, lastCopiedAt: at },
    ...group.filter((note) => note !== survivor).map((note) => trashClip(note, at)),
  ];
}

export function noteOperations(context: StoreContext): NoteOperations {
  const { get } = context;

  const saveStickyNote: NoteOperations['saveStickyNote'] = async (body, noteId, title) => {
    const existing = get().clips.find((clip) => clip.id === noteId && isNote(clip));
    const plainText = richToPlainText(body);
    const hasText = plainText.trim() !== '';
    if (!hasText && existing === undefined) return undefined;
    const storedTitle = title ?? (hasText ? deriveTitle(plainText) : 'Today');
    if (existing !== undefined) {
      await context.storeChange(existing.id, (note) => {
        const at = nowIso();
        return { ...asNote(note, body, plainText, storedTitle), updatedAt: at, lastCopiedAt: at };
      });
      return existing.id;
    }
    const note = newNote(body, plainText, storedTitle);
    await context.storeNew([note], 'Note saved');
    return note.id;
  };

  return {
    async createNote(body, title, color) {
      const plainText = richToPlainText(body);
      if (plainText.trim() === '') return undefined;
      const note = newNote(body, plainText, title?.trim() || deriveTitle(plainText), color);
      await context.storeNew([note], 'Note added');
      return note.id;
    },

    saveStickyNote,

    addNote: (body) => saveStickyNote(body),

    async consolidateDailyNotes() {
      const groups = new Map<string, Clip[]>();
      for (const note of get().clips) {
        if (!isNote(note) || isTrashed(note) || note.isSnippet) continue;
        const day = localDay(note.createdAt);
        if (day !== undefined) groups.set(day, [...(groups.get(day) ?? []), note]);
      }
      const at = nowIso();
      const changed = [...groups.values()]
        .filter((group) => group.length > 1)
        .flatMap((group) => mergeGroup(group, at));
      if (changed.length > 0) await context.storeChanged(changed);
    },
  };
}
