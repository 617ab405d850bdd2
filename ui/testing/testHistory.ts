// Test helper: a history store on the page's real local storage, a fake clipboard
// and a fake shell that files images under their clip id.

import { vi } from 'vitest';
import type { Clip } from '../model/clip';
import { buildClip } from '../model/clip';
import { ClipboardMonitor } from '../model/clipboardMonitor';
import type { ClipStorage } from '../model/clipStorage';
import { createStandaloneClipStorage } from '../model/clipStorage';
import { FakeClipboard } from './fakeClipboard';
import { createHistoryStore } from '../model/historyStore';
import type { Settings } from '../model/settings';
import type { ShellAccess } from '../model/shellAccess';

export const NOW = Date.parse('2024-05-01T16:00:00.000Z');

/** A timestamp `minutes` before the fixed clock. */
export function minutesAgo(minutes: number): string {
  return new Date(NOW - minutes * 60_000).toISOString();
}

export function storedClip(fields: Partial<Clip> & { rawContent: string }): Clip {
  const at = fields.lastCopiedAt ?? minutesAgo(60);
  const built = buildClip(fields.rawContent, { sensitiveDetection: false });
  return {
    ...built,
    contentType: 'text',
    createdAt: at,
    updatedAt: at,
    lastCopiedAt: at,
    ...fields,
  };
}

export interface HistorySetup {
  settings?: Partial<Settings>;
  stored?: readonly Clip[];
  /** Wraps the real storage, to make some writes fail or wait. */
  wrapStorage?: (storage: ClipStorage) => ClipStorage;
}

export function setUpHistory({ settings, stored, wrapStorage = (s) => s }: HistorySetup = {}) {
  localStorage.clear();
  if (settings) localStorage.setItem('scrivlet:settings:v1', JSON.stringify(settings));
  if (stored) localStorage.setItem('scrivlet:clips:v1', JSON.stringify(stored));
  const clipboard = new FakeClipboard();
  const storage = createStandaloneClipStorage();
  const shell = {
    saveImage: vi.fn(async (id: string, image: number) => {
      const path = `/data/images/${id}.png`;
      clipboard.files.set(path, (await clipboard.fingerprint(image)).fingerprint);
      return path;
    }),
    copyImageFile: vi.fn(async (path: string, id: string) => {
      const copy = `/data/images/${id}.png`;
      clipboard.files.set(copy, clipboard.files.get(path) ?? '');
      return copy;
    }),
    dismissAfterCopy: vi.fn(async () => undefined),
    pasteIntoPrevious: vi.fn(async (): Promise<boolean | undefined> => undefined),
    setMinimizeToTray: vi.fn<ShellAccess['setMinimizeToTray']>(async () => undefined),
  } satisfies ShellAccess;
  const store = createHistoryStore({
    storage: wrapStorage(storage),
    monitor: new ClipboardMonitor(clipboard, true),
    shell,
  });
  return { store, state: () => store.getState(), clipboard, storage, shell };
}

/** A storage whose upserts fail for the records `fails` picks. */
export function failingUpserts(fails: (clip: Clip) => boolean) {
  return (storage: ClipStorage): ClipStorage => ({
    ...storage,
    upsert: (clip) => (fails(clip) ? Promise.reject(new Error('disk full')) : storage.upsert(clip)),
  });
}
