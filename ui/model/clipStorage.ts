// Where clips are kept: the core's clip database inside the desktop shell, one JSON
// array in local storage when the interface runs on its own.

import { invoke, isDesktopShell } from '../bridge';
import type { Clip } from './clip';
import { sortByLastCopied } from './clipList';
import { pageStorage } from './pageStorage';
import { reviveClip } from './storedClip';

export interface ClipStorage {
  list(): Promise<Clip[]>;
  upsert(clip: Clip): Promise<Clip>;
  removePermanently(id: string): Promise<void>;
  clear(): Promise<void>;
}

export const CLIPS_KEY = 'scrivlet:clips:v1';

function revived(values: readonly unknown[]): Clip[] {
  return values.map(reviveClip).filter((clip): clip is Clip => clip !== undefined);
}

export function createDesktopClipStorage(): ClipStorage {
  return {
    // The core writes absent fields as null; records here leave them out.
    list: async () => revived(await invoke<unknown[]>('clips_list')),
    upsert: async (clip) => {
      await invoke('clips_upsert', { clip });
      return clip;
    },
    removePermanently: async (id) => {
      await invoke('clips_remove_permanently', { id });
    },
    clear: async () => {
      await invoke('clips_clear');
    },
  };
}

function hasId(value: unknown, id: string): boolean {
  return typeof value === 'object' && value !== null && (value as { id?: unknown }).id === id;
}

/**
 * Every write rewrites the whole array, so writes run one after another, each on the
 * array the previous one left: a batch started together loses none of its records.
 */
export function createStandaloneClipStorage(storage = pageStorage()): ClipStorage {
  let queue: Promise<unknown> = Promise.resolve();
  const inTurn = <T>(task: () => T): Promise<T> => {
    const run = queue.then(task);
    queue = run.catch(() => undefined);
    return run;
  };

  // Values that are not clips stay stored as they are; corrupt text reads as empty.
  const readStored = (): unknown[] => {
    try {
      const parsed: unknown = JSON.parse(storage?.getItem(CLIPS_KEY) ?? '[]');
      return Array.isArray(parsed) ? parsed : [];
    } catch {
      return [];
    }
  };
  const writeStored = (values: readonly unknown[]): void => {
    if (storage === null) throw new Error('Local storage is unavailable');
    storage.setItem(CLIPS_KEY, JSON.stringify(sortByLastCopied(values)));
  };

  return {
    list: () => inTurn(() => sortByLastCopied(revived(readStored()))),
    upsert: (clip) =>
      inTurn(() => {
        writeStored([clip, ...readStored().filter((value) => !hasId(value, clip.id))]);
        return clip;
      }),
    removePermanently: (id) =>
      inTurn(() => writeStored(readStored().filter((value) => !hasId(value, id)))),
    clear: () => inTurn(() => storage?.removeItem(CLIPS_KEY)),
  };
}

/** Chooses the back-end once, when the interface starts. */
export function createClipStorage(): ClipStorage {
  return isDesktopShell() ? createDesktopClipStorage() : createStandaloneClipStorage();
}
