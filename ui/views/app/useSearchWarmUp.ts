// The first keystroke of a search over a large history would work out every clip's search
// key at once; they are made beforehand, a few milliseconds at a time, between other work.

import { useEffect } from 'react';
import type { StoreApi } from 'zustand/vanilla';
import type { Clip, HistoryStore } from '../../model';

const SLICE_MS = 8;

export function useSearchWarmUp(store: StoreApi<HistoryStore>): void {
  useEffect(() => {
    let timer: ReturnType<typeof setTimeout> | undefined;
    const step = (clips: readonly Clip[], start: number) => {
      const until = performance.now() + SLICE_MS;
      const next = store
        .getState()
        .searchIndex.prepare(clips, start, () => performance.now() < until);
      timer = next < clips.length ? setTimeout(() => step(clips, next), 0) : undefined;
    };
    // A changed history starts again; the clips already made are found made.
    const warm = (clips: readonly Clip[]) => {
      clearTimeout(timer);
      timer = setTimeout(() => step(clips, 0), 0);
    };
    warm(store.getState().clips);
    const unsubscribe = store.subscribe((state, previous) => {
      if (state.clips !== previous.clips) warm(state.clips);
    });
    return () => {
      unsubscribe();
      clearTimeout(timer);
    };
  }, [store]);
}
