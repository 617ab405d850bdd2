import { Pause } from 'lucide-react';
import { useCallback, useEffect, useState } from 'react';
import { clipboardMonitor } from '../../model';
import { useHistory, useHistoryStore } from '../historyContext';
import { ClipModal, ClipboardTimeline, CredentialsPanel, HomeDashboard } from '../index';
import { StickyNote } from '../sticky/StickyNote';
import { useStickyAutosave, useStickySession } from '../sticky/useStickySession';
import { BootScreen } from './BootScreen';
import { ModeTabs } from './ModeTabs';
import { ErrorBanner, Toast } from './ShellMessages';
import { useAppModes } from './useAppModes';
import { useEscapeKey } from './useEscapeKey';
import { useUndoableTrash } from './useUndoableTrash';
import { useSearchWarmUp } from './useSearchWarmUp';
import { useShellEvents } from './useShellEvents';
import { useToastTimer } from './useToastTimer';

/** The root view: boots the history store, then shows one mode at a time. */
export function App() {
  const store = useHistoryStore();
  const isReady = useHistory((state) => state.isReady);
  const isMonitoring = useHistory((state) => state.isMonitoring);
  const error = useHistory((state) => state.error);
  const toast = useHistory((state) => state.toast);
  const clearToast = useHistory((state) => state.clearToast);

  const [clipboardSearch, setClipboardSearch] = useState('');
  const [selectedClipId, setSelectedClipId] = useState<string>();
  const closeClip = useCallback(() => setSelectedClipId(undefined), []);

  const sticky = useStickySession(store);
  const modes = useAppModes(sticky.reopen);
  const { mode } = modes;
  useStickyAutosave(sticky, mode === 'sticky');
  const { trash, undo } = useUndoableTrash(store, toast);
  const removeClip = (id: string): void => {
    trash(id);
    closeClip();
  };

  // The clip modal belongs to the dashboard and the clipboard list, not to the sticky note
  // or the credentials, which would open beneath it.
  const [shownMode, setShownMode] = useState(mode);
  if (mode !== shownMode) {
    setShownMode(mode);
    if (mode === 'sticky' || mode === 'credentials') setSelectedClipId(undefined);
  }

  useEffect(() => {
    void store.getState().initialize();
  }, [store]);
  useShellEvents(store, modes);
  useToastTimer(toast, clearToast);
  useEscapeKey();
  useSearchWarmUp(store);

  if (!isReady) return <BootScreen />;

  return (
    <div className={`app app--${mode}`}>
      {mode === 'home' && (
        <main className="page" aria-label="Daily notebook">
          <HomeDashboard
            onOpenClip={setSelectedClipId}
            onViewAll={() => void modes.openClipboardMode()}
            onOpenSticky={() => void modes.openStickyMode()}
          />
        </main>
      )}
      {mode === 'clipboard' && (
        <main className="page page--compact" aria-label="Clipboard history">
          {!isMonitoring && (
            <div className="paused-notice">
              <Pause size={15} aria-hidden />
              <span>Clipboard monitoring is paused.</span>
              <button type="button" onClick={() => store.getState().setMonitoring(true)}>
                Resume
              </button>
            </div>
          )}
          <ClipboardTimeline
            search={clipboardSearch}
            onSearchChange={setClipboardSearch}
            onOpenClip={setSelectedClipId}
            onDeleteClip={removeClip}
            summons={modes.entries}
          />
        </main>
      )}
      {mode === 'sticky' && (
        <StickyNote sticky={sticky} onOpenDashboard={() => void modes.returnHome()} />
      )}
      {mode === 'credentials' && (
        <CredentialsPanel monitor={clipboardMonitor} onClose={() => void modes.returnHome()} />
      )}
      <ModeTabs modes={modes} />
      {error !== undefined && <ErrorBanner message={error} />}
      {toast !== undefined && <Toast message={toast} onUndo={undo} />}
      {selectedClipId !== undefined && (
        <ClipModal clipId={selectedClipId} onClose={closeClip} onDelete={removeClip} />
      )}
    </div>
  );
}
