// The one history store of the running interface.

import { ClipboardMonitor } from './clipboardMonitor';
import { createClipStorage } from './clipStorage';
import { createHistoryStore } from './historyStore';
import { desktopShellAccess } from './shellAccess';

export const historyStore = createHistoryStore({
  storage: createClipStorage(),
  monitor: new ClipboardMonitor(),
  shell: desktopShellAccess,
});
