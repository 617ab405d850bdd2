import { useEffect } from 'react';

const TOAST_DURATION_MS = 1800;

/**
 * Clears the toast 1800 ms after its text changes. The same text set again keeps its
 * timer running, since it does not change what the effect depends on.
 */
export function useToastTimer(toast: string | undefined, clearToast: () => void): void {
  useEffect(() => {
    if (toast === undefined) return;
    const timer = setTimeout(clearToast, TOAST_DURATION_MS);
    return () => clearTimeout(timer);
  }, [toast, clearToast]);
}
