// The sticky note's state for the life of the interface, and its autosave while shown.

import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import type { StoreApi } from 'zustand/vanilla';
import type { Clip, HistoryStore } from '../../model';
import { notSavedText } from '../common/notSavedText';
import { initialStickySession, stickyReducer } from './stickySession';
import type { StickyAction, StickySession } from './stickySession';

const AUTOSAVE_DELAY_MS = 180;

export interface StickyControls {
  session: StickySession;
  reopen(): void;
  choose(note: Clip): void;
  newNote(): void;
  editBody(body: string): void;
  editTitle(title: string): void;
  togglePicker(): void;
  /** Sends the latest edit, after any save still running; settles once it is stored. */
  saveLatest(): Promise<void>;
}

export function useStickySession(store: StoreApi<HistoryStore>): StickyControls {
  // The ref is the newest state, for saves that read it before React renders again.
  const latest = useRef(initialStickySession);
  const [session, setSession] = useState(initialStickySession);
  const dispatch = useCallback((action: StickyAction) => {
    latest.current = stickyReducer(latest.current, action);
    setSession(latest.current);
  }, []);

  // Saves run one at a time, so a new note's id is known before its next save is sent.
  const queue = useRef<Promise<void>>(Promise.resolve());
  const saveLatest = useCallback(() => {
    queue.current = queue.current.then(async () => {
      const { body, title, noteId, dirty, generation, switches } = latest.current;
      if (!dirty || (body === '' && noteId === undefined)) return;
      const mark = { generation, switches };
      try {
        const id = await store.getState().saveStickyNote(body, noteId, title);
        if (id !== undefined) dispatch({ type: 'saved', id, mark });
      } catch (failure) {
        // Dirty stays set, so the next edit saves again; meanwhile the note says why.
        dispatch({ type: 'saveFailed', problem: notSavedText(failure), mark });
      }
    });
    return queue.current;
  }, [store, dispatch]);

  const actions = useMemo(
    () => ({
      reopen: () => dispatch({ type: 'reopen', clips: store.getState().clips }),
      choose: (note: Clip) => dispatch({ type: 'choose', note }),
      newNote: () => dispatch({ type: 'newNote' }),
      editBody: (next: string) => dispatch({ type: 'editBody', body: next }),
      editTitle: (next: string) => dispatch({ type: 'editTitle', title: next }),
      togglePicker: () => dispatch({ type: 'togglePicker' }),
    }),
    [store, dispatch],
  );
  return { session, saveLatest, ...actions };
}

/**
 * Saves 180 ms after the last edit while the surface is shown; leaving it drops an edit
 * not yet saved. Whether there is anything to save is decided when the save is sent, by
 * then a running first save of a new note has returned its id.
 */
export function useStickyAutosave({ session, saveLatest }: StickyControls, active: boolean): void {
  const { body, title, dirty } = session;
  useEffect(() => {
    if (!active || !dirty) return;
    const timer = setTimeout(() => void saveLatest(), AUTOSAVE_DELAY_MS);
    return () => clearTimeout(timer);
  }, [active, body, title, dirty, saveLatest]);
}
