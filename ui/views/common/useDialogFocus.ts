// What every dialog does with the keyboard: it takes the focus when it opens, keeps Tab
// inside itself, closes on Escape (through the page's one Escape handler, so only the
// top-most closes) and gives the focus back to what opened it.

import { useEffect, useEffectEvent, useState } from 'react';
import type { RefObject } from 'react';
import { pushDialogLayer } from './dialogLayers';

const FOCUSABLE = [
  'a[href]',
  'button:not([disabled])',
  'input:not([disabled])',
  'select:not([disabled])',
  'textarea:not([disabled])',
  '[contenteditable="true"]',
  '[tabindex]',
].join(',');

function tabStops(container: HTMLElement): HTMLElement[] {
  return [...container.querySelectorAll<HTMLElement>(FOCUSABLE)].filter(
    (element) => element.tabIndex >= 0 && !element.closest('[hidden], [inert]'),
  );
}

/** Tab from the last stop goes to the first, Shift+Tab from the first to the last. */
function keepTabInside(container: HTMLElement, event: KeyboardEvent): void {
  if (event.key !== 'Tab' || event.defaultPrevented) return;
  const stops = tabStops(container);
  const first = stops[0];
  const last = stops.at(-1);
  if (first === undefined || last === undefined) {
    event.preventDefault();
    return;
  }
  const active = document.activeElement;
  const inside = active instanceof Node && container.contains(active);
  if (event.shiftKey && (!inside || active === first || active === container)) {
    event.preventDefault();
    last.focus();
  } else if (!event.shiftKey && (!inside || active === last)) {
    event.preventDefault();
    first.focus();
  }
}

/** What tells a control apart from the others on the page. */
function signature(element: Element): string {
  const attributes = ['class', 'aria-label', 'title'].map((name) => element.getAttribute(name));
  return JSON.stringify([element.tagName, ...attributes, element.textContent]);
}

/**
 * The opener, or, when a dialog replaced the view that held it, the same control drawn
 * anew in its place.
 */
function openerNow(opener: Element | null): HTMLElement | undefined {
  if (!(opener instanceof HTMLElement)) return undefined;
  if (opener.isConnected) return opener;
  const wanted = signature(opener);
  return [...document.querySelectorAll<HTMLElement>(opener.tagName)].find(
    (element) => signature(element) === wanted,
  );
}

/**
 * `dialog` is the dialog's element. The focus goes to the element inside it that already
 * took it (an autofocused field), else to the dialog itself when it has tabIndex -1, else
 * to its first tab stop.
 */
export function useDialogFocus(dialog: RefObject<HTMLElement | null>, onClose: () => void): void {
  const close = useEffectEvent(onClose);
  // Read while drawing, before a field inside the dialog takes the focus.
  const [opener] = useState(() => document.activeElement);

  useEffect(() => {
    const container = dialog.current;
    if (container === null) return;
    if (!container.contains(document.activeElement)) {
      const itself = container.getAttribute('tabindex') === '-1';
      ((itself ? container : tabStops(container)[0]) ?? container).focus();
    }
    const onKeyDown = (event: KeyboardEvent) => keepTabInside(container, event);
    container.addEventListener('keydown', onKeyDown);
    const removeLayer = pushDialogLayer({
      close: () => close(),
      modal: container.getAttribute('aria-modal') === 'true',
    });
    return () => {
      removeLayer();
      container.removeEventListener('keydown', onKeyDown);
      // Back to the opener, unless the user has since put the focus somewhere else.
      const active = document.activeElement;
      const focusLeft = active === null || active === document.body || container.contains(active);
      if (focusLeft) openerNow(opener)?.focus();
    };
  }, [dialog, opener]);
}
