// What the sticky note surface shows and edits, and how each edit, switch and save changes it.

import type { Clip } from '../../model';
import { liveNotes } from './liveNotes';

export interface StickySession {
  body: string;
  title: string;
  /** The note being edited; undefined while a new note has not been saved yet. */
  noteId: string | undefined;
  /** The note reopened the next time the surface is shown. */
  lastNoteId: string | undefined;
  dirty: boolean;
  /** Increased by every edit and every switch of note. */
  generation: number;
  /** Increased by every switch of note, so a late save can tell it no longer applies. */
  switches: number;
  pickerOpen: boolean;
  /** Why the last save of this note was refused, until one succeeds. */
  saveProblem: string | undefined;
}

export const initialStickySession: StickySession = {
  body: '',
  title: '',
  noteId: undefined,
  lastNoteId: undefined,
  dirty: false,
  generation: 0,
  switches: 0,
  pickerOpen: false,
  saveProblem: undefined,
};

/** The edit a save was sent for. */
export type SaveMark = Pick<StickySession, 'generation' | 'switches'>;

export type StickyAction =
  /**
   * Reopens the last note while it is live. When it has since gone to the trash, or for
   * good, the newest live note takes its place, else an empty new note.
   */
  | { type: 'reopen'; clips: readonly Clip[] }
  | { type: 'choose'; note: Clip }
  | { type: 'newNote' }
  | { type: 'editBody'; body: string }
  | { type: 'editTitle'; title: string }
  | { type: 'saved'; id: string; mark: SaveMark }
  | { type: 'saveFailed'; problem: string; mark: SaveMark }
  | { type: 'togglePicker' };

function show(state: StickySession, note: Clip | undefined): StickySession {
  return {
    ...state,
    body: note?.rawContent ?? '',
    title: note?.title ?? '',
    noteId: note?.id,
    lastNoteId: note?.id,
    dirty: false,
    generation: state.generation + 1,
    switches: state.switches + 1,
    pickerOpen: false,
    saveProblem: undefined,
  };
}

function edit(
  state: StickySession,
  change: Pick<StickySession, 'body'> | Pick<StickySession, 'title'>,
) {
  return { ...state, ...change, dirty: true, generation: state.generation + 1 };
}

function reopened(clips: readonly Clip[], lastNoteId: string | undefined): Clip | undefined {
  if (lastNoteId === undefined) return undefined;
  const live = liveNotes(clips);
  return live.find((note) => note.id === lastNoteId) ?? live[0];
}

export function stickyReducer(state: StickySession, action: StickyAction): StickySession {
  switch (action.type) {
    case 'reopen':
      return show(state, reopened(action.clips, state.lastNoteId));
    case 'choose':
      return show(state, action.note);
    case 'newNote':
      return show(state, undefined);
    case 'editBody':
      return edit(state, { body: action.body });
    case 'editTitle':
      return edit(state, { title: action.title });
    case 'saved':
      // A save for a note no longer shown must not make that note current again.
      if (action.mark.switches !== state.switches) return state;
      return {
        ...state,
        noteId: action.id,
        lastNoteId: action.id,
        dirty: state.dirty && action.mark.generation !== state.generation,
        saveProblem: undefined,
      };
    case 'saveFailed':
      if (action.mark.switches !== state.switches) return state;
      return { ...state, saveProblem: action.problem };
    case 'togglePicker':
      return { ...state, pickerOpen: !state.pickerOpen };
  }
}
