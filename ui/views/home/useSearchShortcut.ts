import { useEffect } from 'react';
import type { RefObject } from 'react';
import { isModalDialogOpen } from '../common/dialogLayers';

/**
 * Command-K or Control-K, pressed anywhere, focuses the field instead of the key's default;
 * not while a modal dialog is open, which keeps the focus.
 */
export function useSearchShortcut(field: RefObject<HTMLInputElement | null>): void {
  useEffect(() => {
    const onKeyDown = (event: KeyboardEvent): void => {
      if (!(event.metaKey || event.ctrlKey) || event.key.toLowerCase() !== 'k') return;
      event.preventDefault();
      if (!isModalDialogOpen()) field.current?.focus();
    };
    window.addEventListener('keydown', onKeyDown);
    return () => window.removeEventListener('keydown', onKeyDown);
  }, [field]);
}
