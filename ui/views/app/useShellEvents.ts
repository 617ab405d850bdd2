// The tray's, the global shortcuts' and the core's events, listened to only inside the
// desktop shell.

import { useEffect } from 'react';
import type { StoreApi } from 'zustand/vanilla';
import { hideScrivlet, isDesktopShell, isWindowVisible, listen } from '../../bridge';
import type { HistoryStore } from '../../model';
import type { AppMode, AppModes } from './useAppModes';

export function useShellEvents(store: StoreApi<HistoryStore>, modes: AppModes): void {
  const { currentMode, openStickyMode, openClipboardMode, openCredentialsMode } = modes;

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
    ];
    return () => unlisteners.forEach((unlisten) => unlisten());
  }, [store, currentMode, openStickyMode, openClipboardMode, openCredentialsMode]);
}
