// Moving a clip to the trash from the clipboard list or the clip modal can be undone from
// the toast that reports it, until that toast goes.

import { useState } from 'react';
import type { StoreApi } from 'zustand/vanilla';
import type { HistoryStore } from '../../model';
import { runInBackground } from '../common/runInBackground';

const TRASHED_TOAST = 'Moved to Trash';

export interface UndoableTrash {
  trash(id: string): void;
  /** Restores the clip last trashed, offered while its toast shows. */
  undo: (() => void) | undefined;
}

export function useUndoableTrash(
  store: StoreApi<HistoryStore>,
  toast: string | undefined,
): UndoableTrash {
  const [trashedId, setTrashedId] = useState<string>();
  const [lastToast, setLastToast] = useState(toast);
  // Once the toast has gone, a later "Moved to Trash" (a note deleted on the dashboard)
  // must not offer to restore this clip.
  if (toast !== lastToast) {
    setLastToast(toast);
    if (toast === undefined) setTrashedId(undefined);
  }

  const trash = (id: string): void => {
    setTrashedId(id);
    runInBackground(store.getState().moveToTrash(id));
  };
  const undo =
    toast === TRASHED_TOAST && trashedId !== undefined
      ? () => {
          setTrashedId(undefined);
          runInBackground(store.getState().restoreFromTrash(trashedId));
        }
      : undefined;
  return { trash, undo };
}
