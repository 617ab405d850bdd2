import { useEffect } from 'react';

/** Ctrl+, opens the settings, as in most desktop programs. */
export function useSettingsShortcut(openSettings: () => void): void {
  useEffect(() => {
    const handle = (event: KeyboardEvent) => {
      if (event.key !== ',' || !event.ctrlKey || event.shiftKey || event.altKey) return;
      event.preventDefault();
      openSettings();
    };
    document.addEventListener('keydown', handle);
    return () => document.removeEventListener('keydown', handle);
  }, [openSettings]);
}
