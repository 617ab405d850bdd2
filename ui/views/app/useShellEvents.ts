// The tray's, the global shortcuts' and the core's events, the core's last call before it
// quits among them, listened to only inside the desktop shell.

import { useEffect } from 'react';
import type { StoreApi } from 'zustand/vanilla';
import { hideScrivlet, isDesktopShell, isWindowVisible, listen, showScrivlet } from '../../bridge';
import type { HistoryStore } from '../../model';
import type { StickyControls } from '../sticky/useStickySession';
import type { AppMode, AppModes } from './useAppModes';

/** `askToClearHistory` puts the confirmation of a clearing on screen. */
export function useShellEvents(
  store: StoreApi<HistoryStore>,
  modes: AppModes,
  { saveLatest }: Pick<StickyControls, 'saveLatest'>,
  askToClearHistory: () => void,
): void {
  const { currentMode, openStickyMode, openClipboardMode, openCredentialsMode, openSettings } =
    modes;

  useEffect(() => {
    if (!isDesktopShell()) return;

    // A second press hides the window, but only while its mode is the one on screen.
    const summon = (target: AppMode, open: () => Promise<void>) => async () => {
      try {
        if (currentMode() === target && (await isWindowVisible())) await hideScrivlet();
        else await open();
      } catch {
        // The window stays as it was.
      }
    };

    const unlisteners = [
      listen('scrivlet://toggle-monitoring', () => {
        const { isMonitoring, setMonitoring } = store.getState();
        setMonitoring(!isMonitoring);
      }),
      // The core deleted expired one-time codes and passwords: the list lets go of them too.
      listen('scrivlet://clips-expired', () => store.getState().dropExpiredClips()),
      listen('scrivlet://open-sticky', summon('sticky', openStickyMode)),
      listen('scrivlet://open-clipboard', summon('clipboard', openClipboardMode)),
      listen('scrivlet://open-credentials', summon('credentials', openCredentialsMode)),
      // The core quits once this settles: a sticky edit still waiting for its autosave is
      // stored first.
      listen('scrivlet://flush-saves', saveLatest),
      // The core has shown the window already.
      listen('scrivlet://open-settings', () => void openSettings()),
      // The tray leaves the window as it was: the question needs it on screen.
      listen('scrivlet://clear-history', () => {
        askToClearHistory();
        showScrivlet().catch(() => undefined);
      }),
    ];
    return () => unlisteners.forEach((unlisten) => unlisten());
  }, [
    store,
    currentMode,
    openStickyMode,
    openClipboardMode,
    openCredentialsMode,
    openSettings,
    saveLatest,
    askToClearHistory,
  ]);
}
