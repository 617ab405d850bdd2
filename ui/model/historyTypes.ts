// The history store's observed state, its operations and what it is built from.

import type { StoreApi } from 'zustand/vanilla';
import type { Clip } from './clip';
import type { ClipboardMonitor, ImageCapture } from './clipboardMonitor';
import type { ClipPatch } from './clipPatch';
import type { ClipStorage } from './clipStorage';
import type { SearchIndex } from './search/searchIndex';
import type { Settings } from './settings';
import type { ShellAccess } from './shellAccess';

export interface HistoryState {
  /** Every clip, trashed ones included, newest lastCopiedAt first. */
  clips: Clip[];
  settings: Settings;
  isMonitoring: boolean;
  isReady: boolean;
  /** The search over `clips`, with what it keeps between keystrokes; the same for the store's life. */
  searchIndex: SearchIndex;
  /** The start-up error; nothing clears it. */
  error?: string;
  toast?: string;
  /** What "Undo" on the toast restores from the trash, while `toast` is still its message. */
  undo?: { toast: string; ids: string[] };
}

export interface NoteOperations {
  createNote(body: string, title?: string, color?: string): Promise<string | undefined>;
  saveStickyNote(body: string, noteId?: string, title?: string): Promise<string | undefined>;
  addNote(body: string): Promise<string | undefined>;
  consolidateDailyNotes(): Promise<void>;
}

export interface HistoryOperations extends NoteOperations {
  initialize(): Promise<void>;
  setMonitoring(on: boolean): void;
  ingestText(text: string, sourceApplication?: string): Promise<void>;
  ingestImage(capture: ImageCapture, sourceApplication?: string): Promise<void>;
  /** `fromSecret`: the text comes from a sensitive clip, so the clipboard gets it as a secret. */
  addActionResult(text: string, title: string, fromSecret?: boolean): Promise<string | undefined>;
  copyText(text: string, fromSecret?: boolean): Promise<boolean>;
  /**
   * Writes the clip to the clipboard, hides the window and, with "paste after copy" on,
   * pastes into the application the user came from; `plainText` offers only plain text.
   */
  copyClip(id: string, options?: { plainText?: boolean }): Promise<void>;
  updateClip(id: string, patch: ClipPatch): Promise<void>;
  duplicateClip(id: string): Promise<void>;
  toggleFavorite(id: string): Promise<void>;
  convertToSnippet(id: string): Promise<void>;
  moveToTrash(id: string): Promise<void>;
  restoreFromTrash(id: string): Promise<void>;
  /** Takes the clips out of the trash with one "Restored" message. */
  restoreClips(ids: readonly string[]): Promise<void>;
  removePermanently(id: string): Promise<void>;
  emptyTrash(): Promise<void>;
  clearHistory(): Promise<void>;
  /** Moves every clip but favourites, snippets and notes to the trash, undoably. */
  clearRecentHistory(): Promise<void>;
  /** Moves clips past the kept days to the trash and removes what the trash held 30 days. */
  applyRetention(now?: number): Promise<void>;
  importClips(items: unknown): Promise<void>;
  purgeExpiredImages(): Promise<void>;
  /** Takes expired clips out of the list once the core has deleted them. */
  dropExpiredClips(): void;
  updateSettings(patch: Partial<Settings>): void;
  clearToast(): void;
}

export type HistoryStore = HistoryState & HistoryOperations;

export interface HistoryDependencies {
  storage: ClipStorage;
  monitor: ClipboardMonitor;
  shell: ShellAccess;
}

/**
 * What operations share. Every write applies its change to the list as it stands
 * once the write is done, so changes made meanwhile by other operations are kept.
 */
export interface StoreContext {
  get: () => HistoryStore;
  set: StoreApi<HistoryStore>['setState'];
  storage: ClipStorage;
  /** Stores new records, all started together, then adds them to the list. */
  storeNew(records: readonly Clip[], toast?: string): Promise<void>;
  /** Rewrites records, all started together, then puts them in place in the list. */
  storeChanged(records: readonly Clip[], toast?: string): Promise<void>;
  /** Rewrites one clip, changed from its current record; nothing when the id is unknown. */
  storeChange(id: string, change: (clip: Clip) => Clip, toast?: string): Promise<void>;
}
