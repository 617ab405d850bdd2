import { useEffect, useEffectEvent } from 'react';
import type { SmartAction } from '../../detection';

const SHORTCUT_KEYS: readonly string[] = ['1', '2', '3'];

/** ⌘1–⌘3 (or Control) run the first three actions, even while another one is busy. */
export function useActionShortcuts(
  actions: readonly SmartAction[],
  run: (action: SmartAction) => void,
) {
  const onKeyDown = useEffectEvent((event: KeyboardEvent) => {
    if (!event.metaKey && !event.ctrlKey) return;
    const index = SHORTCUT_KEYS.indexOf(event.key);
    if (index < 0) return;
    event.preventDefault();
    const action = actions[index];
    if (action !== undefined) run(action);
  });

  useEffect(() => {
    const listener = (event: KeyboardEvent) => onKeyDown(event);
    window.addEventListener('keydown', listener);
    return () => window.removeEventListener('keydown', listener);
  }, []);
}
