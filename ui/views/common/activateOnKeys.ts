import type { KeyboardEvent } from 'react';

/**
 * Key handler for an element acting as a button: the given keys activate it, but only when
 * pressed on the element itself, not on a button inside it.
 */
export function activateOnKeys(keys: readonly string[], activate: () => void) {
  return (event: KeyboardEvent<HTMLElement>): void => {
    if (event.target !== event.currentTarget || !keys.includes(event.key)) return;
    event.preventDefault();
    activate();
  };
}
