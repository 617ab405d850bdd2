// Views read the one history store through this context; tests hand in a store of their own.

import { createContext, useContext } from 'react';
import { useStore } from 'zustand';
import type { StoreApi } from 'zustand/vanilla';
import { historyStore, type HistoryStore } from '../model';

export const HistoryStoreContext = createContext<StoreApi<HistoryStore>>(historyStore);

/** The part of the history state a view needs; the view redraws when it changes. */
export function useHistory<T>(selector: (state: HistoryStore) => T): T {
  return useStore(useContext(HistoryStoreContext), selector);
}

/** The store itself, for calling its operations from event handlers. */
export function useHistoryStore(): StoreApi<HistoryStore> {
  return useContext(HistoryStoreContext);
}
