import { useEffect } from 'react';

const TOAST_DURATION_MS = 1800;
/** Long enough to read the message and reach its Undo button. */
const UNDO_TOAST_DURATION_MS = 8000;

/**
 * Clears the toast 1800 ms after its text changes, or later while it offers an undo. The
 * same text set again keeps its timer running, since it does not change what the effect
 * depends on.
 */
export function useToastTimer(
  toast: string | undefined,
  offersUndo: boolean,
  clearToast: () => void,
): void {
  useEffect(() => {
    if (toast === undefined) return;
    const timer = setTimeout(clearToast, offersUndo ? UNDO_TOAST_DURATION_MS : TOAST_DURATION_MS);
    return () => clearTimeout(timer);
  }, [toast, offersUndo, clearToast]);
}
