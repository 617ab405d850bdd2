import { Pause } from 'lucide-react';
import { useCallback, useEffect, useState } from 'react';
import { clipboardMonitor, secretCopy } from '../../model';
import { useHistory, useHistoryStore } from '../historyContext';
import { runInBackground } from '../common/runInBackground';
import { useShellCapabilities } from '../common/useShellCapabilities';
import { ClipModal, ClipboardTimeline, CredentialsPanel, HomeDashboard } from '../index';
import { SettingsScreen } from '../settings/SettingsScreen';
import { StickyNote } from '../sticky/StickyNote';
import { useStickyAutosave, useStickySession } from '../sticky/useStickySession';
import { TrashView } from '../trash/TrashView';
import { BootScreen } from './BootScreen';
import { ClearHistoryDialog } from './ClearHistoryDialog';
import { ModeTabs } from './ModeTabs';
import { ErrorBanner, Toast } from './ShellMessages';
import { useAppModes } from './useAppModes';
import { useEscapeKey } from './useEscapeKey';
import { useSearchWarmUp } from './useSearchWarmUp';
import { useSettingsShortcut } from './useSettingsShortcut';
import { useShellEvents } from './useShellEvents';
import { useTheme } from './useTheme';
import { useToastTimer } from './useToastTimer';
import { useTrayMissing } from './useTrayMissing';

/** The root view: boots the history store, then shows one mode at a time. */
export function App() {
  const store = useHistoryStore();
  const isReady = useHistory((state) => state.isReady);
  const isMonitoring = useHistory((state) => state.isMonitoring);
  const error = useHistory((state) => state.error);
  const toast = useHistory((state) => state.toast);
  const clearToast = useHistory((state) => state.clearToast);
  // The undo belongs to the toast it came with; a newer message leaves it behind.
  const undoIds = useHistory((state) =>
    state.undo !== undefined && state.undo.toast === state.toast ? state.undo.ids : undefined,
  );
  const theme = useHistory((state) => state.settings.theme);
  const settings = useHistory((state) => state.settings);

  const [clipboardSearch, setClipboardSearch] = useState('');
  const [selectedClipId, setSelectedClipId] = useState<string>();
  const closeClip = useCallback(() => setSelectedClipId(undefined), []);
  const [isClearing, setClearing] = useState(false);
  const askToClearHistory = useCallback(() => setClearing(true), []);

  const sticky = useStickySession(store);
  const modes = useAppModes(sticky.reopen);
  const { mode } = modes;
  useStickyAutosave(sticky, mode === 'sticky');
  // The store offers the toast's Undo.
  const removeClip = (id: string): void => {
    runInBackground(store.getState().moveToTrash(id));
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
  useShellEvents(store, modes, sticky, askToClearHistory);
  useToastTimer(toast, undoIds !== undefined, clearToast);
  useEscapeKey();
  useSettingsShortcut(modes.openSettings);
  useTheme(theme);
  useSearchWarmUp(store);
  const trayMissing = useTrayMissing();
  const onlyFocused = useShellCapabilities()?.capturesUnfocused === false;

  if (!isReady) return <BootScreen />;

  return (
    <div className={`app app--${mode}`}>
      {mode === 'home' && (
        <main className="page" aria-label="Daily notebook">
          {trayMissing && (
            <p className="tray-notice" role="note">
              This desktop shows no tray icon: after closing the window, reopen Scrivlet from its
              launcher or with <code>scrivlet --show</code>.
            </p>
          )}
          <HomeDashboard
            onOpenClip={setSelectedClipId}
            onViewAll={() => void modes.openClipboardMode()}
            onOpenSticky={() => void modes.openStickyMode()}
            onOpenSettings={() => void modes.openSettings()}
            onOpenTrash={() => void modes.openTrash()}
            clipboardOnlyFocused={onlyFocused}
          />
        </main>
      )}
      {mode === 'settings' && (
        <main className="page" aria-label="Settings">
          <SettingsScreen
            onBack={() => void modes.returnHome()}
            onOpenTrash={() => void modes.openTrash()}
            onClearHistory={askToClearHistory}
          />
        </main>
      )}
      {mode === 'trash' && (
        <main className="page" aria-label="Trash">
          <TrashView onBack={() => void modes.returnHome()} />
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
          {isMonitoring && onlyFocused && (
            <p className="focus-notice" role="note">
              This desktop shows Scrivlet the clipboard only while its window is focused: what you
              copy in other applications meanwhile is not saved.
            </p>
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
        <CredentialsPanel
          monitor={clipboardMonitor}
          secretCopy={secretCopy(settings)}
          onClose={() => void modes.returnHome()}
        />
      )}
      <ModeTabs modes={modes} />
      {error !== undefined && <ErrorBanner message={error} />}
      {toast !== undefined && (
        <Toast
          message={toast}
          onUndo={undoIds && (() => runInBackground(store.getState().restoreClips(undoIds)))}
        />
      )}
      {isClearing && <ClearHistoryDialog onClose={() => setClearing(false)} />}
      {selectedClipId !== undefined && (
        <ClipModal clipId={selectedClipId} onClose={closeClip} onDelete={removeClip} />
      )}
    </div>
  );
}
