export {
  buildClip,
  buildImageClip,
  bumpClip,
  deriveTitle,
  isExpired,
  isImageExpired,
  isNote,
  newClipId,
  normalizeContent,
  nowIso,
  restoreClip,
  trashClip,
} from './clip';
export type { Clip } from './clip';
export {
  defaultSettings,
  loadSettings,
  readNumberSetting,
  saveSettings,
  secretCopy,
} from './settings';
export type { NumberSetting, Settings } from './settings';
export { clearableClips, TRASH_DAYS } from './retention';
export { copiedFromApplications, sortByDeleted } from './clipList';
export {
  createClipStorage,
  createDesktopClipStorage,
  createStandaloneClipStorage,
} from './clipStorage';
export type { ClipStorage } from './clipStorage';
export { ClipboardMonitor } from './clipboardMonitor';
export type { ImageCapture, StopMonitor } from './clipboardMonitor';
export {
  decodeEntities,
  editorHtmlToRich,
  escapeHtml,
  isRichText,
  richToEditorHtml,
  richToPlainText,
  sanitizeRichHtml,
} from './richText';
export type { ClipPatch } from './clipPatch';
export { titleProblem } from './notes';
export { createHistoryStore } from './historyStore';
export type { HistoryDependencies, HistoryState, HistoryStore } from './historyTypes';
export { desktopShellAccess } from './shellAccess';
export type { ShellAccess } from './shellAccess';
export { clipboardMonitor, historyStore } from './appHistoryStore';
export { matchesFilter } from './search/matchesFilter';
export { INVALID_PATTERN, SearchIndex, searchPattern } from './search/searchIndex';
export type { DayGroup, SearchResult } from './search/searchIndex';
export { dayLabel, relativeTime } from './timeLabels';
export { clipDisplayText, noteTitle, recentClipLabel } from './clipTexts';
export { excerpt } from './text';
