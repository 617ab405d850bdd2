import { useEffect } from 'react';

/** Calls `onEscape` for Escape pressed anywhere on the page. */
export function useEscapeKey(onEscape: () => void): void {
  useEffect(() => {
    const handle = (event: KeyboardEvent) => {
      if (event.key === 'Escape') onEscape();
    };
    document.addEventListener('keydown', handle);
    return () => document.removeEventListener('keydown', handle);
  }, [onEscape]);
}
