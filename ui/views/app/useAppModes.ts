// The modes and their switches. Each switch waits for its window commands in order
// and stops quietly at the first that fails, leaving the mode as it was.

import { useCallback, useMemo, useRef, useState } from 'react';
import { setStickyMode, showScrivlet } from '../../bridge';

export type AppMode = 'home' | 'clipboard' | 'sticky' | 'credentials' | 'settings' | 'trash';

export interface AppModes {
  mode: AppMode;
  /** Counts the switches into a mode, the mode on screen included (a summoned window). */
  entries: number;
  /** The mode as of now, for events that arrive between renders. */
  currentMode(): AppMode;
  openStickyMode(): Promise<void>;
  openClipboardMode(): Promise<void>;
  openCredentialsMode(): Promise<void>;
  openSettings(): Promise<void>;
  openTrash(): Promise<void>;
  returnHome(): Promise<void>;
}

async function untilFailure(steps: () => Promise<void>): Promise<void> {
  try {
    await steps();
  } catch {
    // A failing window command ends the switch; nothing is shown to the user.
  }
}

/** `prepareSticky` loads the sticky surface before its window is asked for. */
export function useAppModes(prepareSticky: () => void): AppModes {
  const [mode, setMode] = useState<AppMode>('home');
  const [entries, setEntries] = useState(0);
  const modeNow = useRef<AppMode>('home');

  const enter = useCallback((next: AppMode) => {
    modeNow.current = next;
    setMode(next);
    setEntries((count) => count + 1);
  }, []);

  const switches = useMemo(() => {
    const openCompact = (next: AppMode) =>
      untilFailure(async () => {
        await setStickyMode(true);
        enter(next);
        await showScrivlet();
      });
    const openMain = (next: AppMode) =>
      untilFailure(async () => {
        await setStickyMode(false);
        enter(next);
      });
    return {
      currentMode: () => modeNow.current,
      openStickyMode: () => {
        prepareSticky();
        return openCompact('sticky');
      },
      openClipboardMode: () => openCompact('clipboard'),
      openCredentialsMode: () => openCompact('credentials'),
      openSettings: () => openMain('settings'),
      openTrash: () => openMain('trash'),
      returnHome: () => openMain('home'),
    };
  }, [enter, prepareSticky]);

  return { mode, entries, ...switches };
}
