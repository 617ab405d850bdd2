// The one history store of the running interface.

import { ClipboardMonitor } from './clipboardMonitor';
import { createClipStorage } from './clipStorage';
import { createHistoryStore } from './historyStore';
import { desktopShellAccess } from './shellAccess';

/** The monitor behind the store; panels that copy outside the history write through it. */
export const clipboardMonitor = new ClipboardMonitor();

export const historyStore = createHistoryStore({
  storage: createClipStorage(),
  monitor: clipboardMonitor,
  shell: desktopShellAccess,
});
