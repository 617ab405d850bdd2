import { useEffect } from 'react';
import { hideScrivlet } from '../../bridge';
import { closeTopDialog } from '../common/dialogLayers';

/**
 * Escape, pressed anywhere on the page, closes the top-most dialog, or hides the window
 * when none is open (outside the desktop shell there is no window to hide).
 */
export function useEscapeKey(): void {
  useEffect(() => {
    const handle = (event: KeyboardEvent) => {
      if (event.key !== 'Escape' || event.defaultPrevented) return;
      event.preventDefault();
      if (!closeTopDialog()) hideScrivlet().catch(() => undefined);
    };
    document.addEventListener('keydown', handle);
    return () => document.removeEventListener('keydown', handle);
  }, []);
}
