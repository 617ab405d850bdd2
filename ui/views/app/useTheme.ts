import { useEffect } from 'react';

const DARK_QUERY = '(prefers-color-scheme: dark)';

/**
 * Puts the chosen palette on the page's root as `data-theme`: "light" or "dark" as chosen,
 * and for "system" (or anything else) the system's, followed as it changes.
 */
export function useTheme(theme: string): void {
  useEffect(() => {
    const root = document.documentElement;
    if (theme === 'light' || theme === 'dark') {
      root.dataset['theme'] = theme;
      return;
    }
    // A document without media queries (a test's) stays light.
    const query = typeof window.matchMedia === 'function' ? window.matchMedia(DARK_QUERY) : null;
    const follow = () => {
      root.dataset['theme'] = query?.matches ? 'dark' : 'light';
    };
    follow();
    query?.addEventListener('change', follow);
    return () => query?.removeEventListener('change', follow);
  }, [theme]);
}
