// The single owner of the clip history in memory: loads it, records what the
// monitor captures, and offers every operation the views apply to clips.

import { createStore } from 'zustand/vanilla';
import type { StoreApi } from 'zustand/vanilla';
import { clipsFromBackup } from './backupImport';
import type { Clip } from './clip';
import {
  ACTION_RESULT_SOURCE,
  asSecretClip,
  buildClip,
  buildImageClip,
  bumpClip,
  CLIP_TOO_LARGE,
  fitsContentLimit,
  isExpired,
  newClipId,
  nowIso,
  restoreClip,
  trashClip,
} from './clip';
import type { StopMonitor } from './clipboardMonitor';
import { addClips, isTrashed, removeClips, replaceClips, sortByLastCopied } from './clipList';
import { patchClip } from './clipPatch';
import type { HistoryDependencies, HistoryStore, StoreContext } from './historyTypes';
import { noteOperations } from './notes';
import { withoutFields } from './record';
import { SearchIndex } from './search/searchIndex';
import {
  clearableClips,
  outlivedClips,
  pruneHistory,
  purgeOutdatedImages,
  purgeOutdatedTrash,
} from './retention';
import {
  defaultSettings,
  isExcludedApplication,
  loadSettings,
  minimizesToTray,
  saveSettings,
  secretCopy,
} from './settings';
import type { Settings } from './settings';

export const STARTUP_ERROR = 'Scrivlet could not open local clipboard history.';
export const IMAGE_PURGE_INTERVAL_MS = 60_000;
export const RETENTION_INTERVAL_MS = 3_600_000;
export const HISTORY_CLEARED = 'History moved to Trash';
const MOVED_TO_TRASH = 'Moved to Trash';
const CLIPBOARD_FAILED = 'Could not write to the clipboard';
/** Where no keystroke reaches the application the user came from. */
export const PASTE_BY_HAND = 'Copied — press Ctrl+V to paste';

function withToast(toast: string | undefined): { toast?: string } {
  return toast === undefined ? {} : { toast };
}

/** A live clip that new captures bump instead of adding another. */
function isBumpable(clip: Clip): boolean {
  return !isTrashed(clip) && !clip.isSnippet;
}

export function createHistoryStore({
  storage,
  monitor,
  shell,
}: HistoryDependencies): StoreApi<HistoryStore> {
  let stopMonitor: StopMonitor | undefined;
  let purgeTimer: ReturnType<typeof setInterval> | undefined;
  let retentionTimer: ReturnType<typeof setInterval> | undefined;
  let loading: Promise<void> | undefined;

  return createStore<HistoryStore>()((set, get) => {
    const findClip = (id: string) => get().clips.find((clip) => clip.id === id);

    const context: StoreContext = {
      get,
      set,
      storage,
      async storeNew(records, toast) {
        await Promise.all(records.map((record) => storage.upsert(record)));
        set((state) => ({ clips: addClips(state.clips, records), ...withToast(toast) }));
      },
      async storeChanged(records, toast) {
        await Promise.all(records.map((record) => storage.upsert(record)));
        set((state) => ({ clips: replaceClips(state.clips, records), ...withToast(toast) }));
      },
      async storeChange(id, change, toast) {
        const clip = findClip(id);
        if (clip !== undefined) await context.storeChanged([change(clip)], toast);
      },
    };

    // A secret, and anything derived from one, is written marked and cleared after a delay.
    const copyOptions = (secret: boolean) => (secret ? secretCopy(get().settings) : undefined);

    // The new clip is shown as soon as it is stored, before pruning: were it held
    // back when pruning fails, the monitor's retry would store it a second time.
    const addAndPrune = async (clip: Clip) => {
      await context.storeNew([clip]);
      const { clips, settings } = get();
      const pruned = pruneHistory(clips, settings, nowIso());
      if (pruned.length > 0) await context.storeChanged(pruned);
    };

    // The core closes the window by this setting; it learns it at start and on each change.
    const tellMinimizeToTray = (settings: Settings) =>
      shell.setMinimizeToTray(minimizesToTray(settings)).catch(() => undefined);

    const load = async () => {
      const settings = loadSettings();
      void tellMinimizeToTray(settings);
      try {
        const stored = await storage.list();
        // One reading of the clock, so no clip falls between the two lists.
        const now = Date.now();
        const expired = stored.filter((clip) => isExpired(clip, now));
        await Promise.all(expired.map((clip) => storage.removePermanently(clip.id)));
        const live = stored.filter((clip) => !isExpired(clip, now));
        const purged = await purgeOutdatedImages(storage, live);
        set({
          clips: sortByLastCopied(removeClips(live, purged)),
          settings,
          isMonitoring: Boolean(settings.startMonitoring),
          isReady: true,
        });
        if (settings.startMonitoring) get().setMonitoring(true);
        purgeTimer ??= setInterval(() => void get().purgeExpiredImages(), IMAGE_PURGE_INTERVAL_MS);
      } catch {
        set({ error: STARTUP_ERROR, settings, isReady: true });
        return;
      }
      // A retention write that fails is tried again at the next hour.
      const retain = () =>
        get()
          .applyRetention()
          .catch(() => undefined);
      await retain();
      retentionTimer ??= setInterval(() => void retain(), RETENTION_INTERVAL_MS);
    };

    return {
      clips: [],
      settings: { ...defaultSettings },
      isMonitoring: true,
      isReady: false,
      searchIndex: new SearchIndex(),

      // Once per store: the page starts it before its first drawing and the app asks again.
      initialize: () => (loading ??= load()),

      setMonitoring(on) {
        stopMonitor?.();
        stopMonitor = undefined;
        // Set before starting, so no delivery of the new monitor meets a stale flag.
        set({ isMonitoring: on });
        if (on) {
          stopMonitor = monitor.start(
            (text, source) => get().ingestText(text, source),
            (capture, source) => get().ingestImage(capture, source),
          );
        }
      },

      async ingestText(text, sourceApplication) {
        const { isMonitoring, settings, clips } = get();
        if (text.trim() === '' || !isMonitoring) return;
        if (isExcludedApplication(settings, sourceApplication)) return;
        // Storage would refuse it, and the monitor offers it again at every poll while it
        // stays on the clipboard: refused before megabytes are classified and sent.
        if (!fitsContentLimit(text)) throw new Error(CLIP_TOO_LARGE);
        const now = nowIso();
        const existing = clips.find((clip) => isBumpable(clip) && clip.rawContent === text);
        if (existing !== undefined) return context.storeChanged([bumpClip(existing, now)]);
        await addAndPrune(buildClip(text, settings, sourceApplication));
      },

      async ingestImage(capture, sourceApplication) {
        const { isMonitoring, settings, clips } = get();
        if (!settings.saveImages || !isMonitoring) return;
        if (isExcludedApplication(settings, sourceApplication)) return;
        const now = nowIso();
        const existing = clips.find(
          (clip) =>
            isBumpable(clip) &&
            clip.contentType === 'image' &&
            clip.normalizedContent === capture.fingerprint,
        );
        if (existing !== undefined) return context.storeChanged([bumpClip(existing, now)]);
        const id = newClipId();
        const imagePath = await shell.saveImage(id, capture.image);
        await addAndPrune(buildImageClip(id, capture, imagePath, sourceApplication, now));
      },

      async addActionResult(text, title, fromSecret = false) {
        if (text.trim() === '') return undefined;
        const { settings } = get();
        const built = buildClip(text, settings, ACTION_RESULT_SOURCE);
        const titled = title.trim() === '' ? built : { ...built, title: title.trim() };
        const clip = fromSecret ? asSecretClip(titled, settings) : titled;
        await addAndPrune(clip);
        try {
          await monitor.write(text, copyOptions(fromSecret));
        } catch {
          set({ toast: 'Result saved, but could not update the clipboard' });
        }
        return clip.id;
      },

      async copyText(text, fromSecret = false) {
        try {
          await monitor.write(text, copyOptions(fromSecret));
          return true;
        } catch {
          set({ toast: CLIPBOARD_FAILED });
          return false;
        }
      },

      async copyClip(id, options = {}) {
        const clip = findClip(id);
        if (clip === undefined) return;
        try {
          if (clip.contentType === 'image' && clip.imagePath) {
            await monitor.writeImagePath(clip.imagePath);
          } else {
            await monitor.write(
              clip.rawContent,
              clip.isSensitive
                ? copyOptions(true)
                : options.plainText === true
                  ? { plainText: true }
                  : undefined,
            );
          }
          await context.storeChange(id, (current) => bumpClip(current, nowIso()), 'Copied');
          await shell.dismissAfterCopy();
        } catch {
          set({ toast: CLIPBOARD_FAILED });
          return;
        }
        if (get().settings.pasteAfterCopy === false) return;
        const pasted = await shell.pasteIntoPrevious().catch(() => false);
        if (pasted === false) set({ toast: PASTE_BY_HAND });
      },

      updateClip: (id, patch) =>
        context.storeChange(id, (clip) => patchClip(clip, patch, nowIso())),

      async duplicateClip(id) {
        const clip = findClip(id);
        if (clip === undefined) return;
        const now = nowIso();
        const copyId = newClipId();
        // Each clip gets its own image file: removing one deletes only its own.
        const imagePath =
          clip.imagePath === undefined
            ? undefined
            : await shell.copyImageFile(clip.imagePath, copyId);
        const copy: Clip = {
          ...withoutFields(clip, 'deletedAt'),
          id: copyId,
          title: `${clip.title} copy`,
          createdAt: now,
          updatedAt: now,
          lastCopiedAt: now,
          copyCount: 0,
          ...(imagePath === undefined ? {} : { imagePath }),
        };
        await context.storeNew([copy], 'Duplicated');
      },

      toggleFavorite: (id) =>
        context.storeChange(id, (clip) =>
          patchClip(clip, { isFavorite: !clip.isFavorite }, nowIso()),
        ),

      convertToSnippet: (id) =>
        context.storeChange(
          id,
          (clip) => patchClip(clip, { isSnippet: true, deletedAt: undefined }, nowIso()),
          'Saved as a snippet',
        ),

      async moveToTrash(id) {
        if (!get().clips.some((clip) => clip.id === id)) return;
        await context.storeChange(id, (clip) => trashClip(clip, nowIso()), MOVED_TO_TRASH);
        set({ undo: { toast: MOVED_TO_TRASH, ids: [id] } });
      },

      restoreFromTrash: (id) => get().restoreClips([id]),

      async restoreClips(ids) {
        const wanted = new Set(ids);
        const at = nowIso();
        const records = get()
          .clips.filter((clip) => wanted.has(clip.id))
          .map((clip) => restoreClip(clip, at));
        if (records.length > 0) await context.storeChanged(records, 'Restored');
      },

      async removePermanently(id) {
        await storage.removePermanently(id);
        set((state) => ({
          clips: removeClips(state.clips, new Set([id])),
          toast: 'Deleted permanently',
        }));
      },

      async emptyTrash() {
        const trashed = new Set(
          get()
            .clips.filter(isTrashed)
            .map((clip) => clip.id),
        );
        await Promise.all([...trashed].map((id) => storage.removePermanently(id)));
        set((state) => ({ clips: removeClips(state.clips, trashed), toast: 'Trash emptied' }));
      },

      async clearRecentHistory() {
        const at = nowIso();
        const records = clearableClips(get().clips).map((clip) => trashClip(clip, at));
        if (records.length === 0) {
          set({ toast: 'Nothing to clear' });
          return;
        }
        await context.storeChanged(records);
        const undo = { toast: HISTORY_CLEARED, ids: records.map((clip) => clip.id) };
        set({ toast: HISTORY_CLEARED, undo });
      },

      async clearHistory() {
        await storage.clear();
        set({ clips: [], toast: 'Local clipboard history cleared' });
      },

      async importClips(items) {
        const { clips, settings } = get();
        const imported = clipsFromBackup(items, new Set(clips.map((clip) => clip.id)), settings);
        await context.storeNew(
          imported,
          imported.length === 0
            ? 'No valid clips found in that backup'
            : `${imported.length} clips imported`,
        );
      },

      async applyRetention(now = Date.now()) {
        const gone = await purgeOutdatedTrash(storage, get().clips, now);
        if (gone.size > 0) set((state) => ({ clips: removeClips(state.clips, gone) }));
        const { clips, settings } = get();
        const outlived = outlivedClips(clips, settings, now);
        if (outlived.length > 0) await context.storeChanged(outlived);
      },

      async purgeExpiredImages() {
        const purged = await purgeOutdatedImages(storage, get().clips);
        if (purged.size > 0) set((state) => ({ clips: removeClips(state.clips, purged) }));
      },

      dropExpiredClips() {
        const now = Date.now();
        const expired = new Set(
          get()
            .clips.filter((clip) => isExpired(clip, now))
            .map((clip) => clip.id),
        );
        if (expired.size > 0) set((state) => ({ clips: removeClips(state.clips, expired) }));
      },

      updateSettings(patch) {
        const settings = { ...get().settings, ...patch };
        saveSettings(settings);
        set({ settings });
        if ('startMonitoring' in patch) get().setMonitoring(Boolean(patch.startMonitoring));
        if ('minimizeToTray' in patch) void tellMinimizeToTray(settings);
      },

      clearToast() {
        set((state) => withoutFields(state, 'toast', 'undo') as HistoryStore, true);
      },

      ...noteOperations(context),
    };
  });
}
