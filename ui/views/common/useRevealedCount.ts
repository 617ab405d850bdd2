// Long lists are drawn a page at a time: the next page comes when the end of what is
// drawn gets within reach of the visible area, so a history of thousands of clips costs
// what is in view, and scrolling down shows the same list as drawing it whole would.

import { useEffect, useRef, useState } from 'react';
import type { RefObject } from 'react';

export const REVEAL_PAGE = 20;
/**
 * A new search draws this many first, enough to fill the view: each keystroke pays for
 * what it draws, and the pages ahead come once the list is scrolled.
 */
const FIRST_PAGE = 12;

/** The first page of items at least `shortestPx` tall: as many as the window can hold. */
function firstPage(shortestPx: number | undefined): number {
  if (shortestPx === undefined || typeof window === 'undefined') return FIRST_PAGE;
  return Math.max(1, Math.ceil(window.innerHeight / shortestPx));
}

/** How far below the visible area the next page is drawn, ahead of the scrolling. */
const REACH_PX = 1200;

function scrollParent(element: Element): Element | null {
  for (let node = element.parentElement; node !== null; node = node.parentElement) {
    const { overflowY } = getComputedStyle(node);
    if (overflowY === 'auto' || overflowY === 'scroll') return node;
  }
  return null;
}

export interface RevealedCount {
  /** How many items to draw. */
  count: number;
  /** Put on an element after the drawn items, rendered while count is below the total. */
  endRef: RefObject<HTMLDivElement | null>;
}

interface Revealed {
  key: unknown;
  count: number;
  /** Whether the list was scrolled since it started: pages are then drawn ahead. */
  ahead: boolean;
}

const started = (key: unknown, count: number): Revealed => ({ key, count, ahead: false });

/**
 * How many of `total` items to draw, never fewer than `atLeast`: the first page at first and again whenever
 * `restartKey` changes (a new search), one more page each time the end comes into view,
 * or, once the list is scrolled, within reach of it. Given the height no item is shorter
 * than, the first page is what fills the window rather than a fixed count.
 */
export function useRevealedCount(
  total: number,
  restartKey: unknown,
  shortestPx?: number,
  /** Drawn in any case, such as the items up to one selected with the keyboard. */
  atLeast = 0,
): RevealedCount {
  const first = firstPage(shortestPx);
  const [revealed, setRevealed] = useState(() => started(restartKey, first));
  const current = revealed.key === restartKey ? revealed : started(restartKey, first);
  // Without a way to tell what is in view, everything is drawn.
  const canObserve = typeof IntersectionObserver !== 'undefined';
  const count = canObserve ? current.count : total;
  const { ahead } = current;
  const endRef = useRef<HTMLDivElement>(null);
  const isComplete = count >= total;

  useEffect(() => {
    const end = endRef.current;
    if (isComplete || end === null) return;
    const update = (change: (revealed: Revealed) => Revealed) =>
      setRevealed((last) => change(last.key === restartKey ? last : started(restartKey, first)));
    const root = scrollParent(end);
    // A new observer per page reports at once whether the end is still within reach.
    const observer = new IntersectionObserver(
      (entries) => {
        if (entries.some((entry) => entry.isIntersecting)) {
          update((last) => ({ ...last, count: last.count + REVEAL_PAGE }));
        }
      },
      { root, rootMargin: `0px 0px ${ahead ? REACH_PX : 0}px 0px` },
    );
    observer.observe(end);
    const scroller = root ?? window;
    const scrolled = () => update((last) => ({ ...last, ahead: true }));
    if (!ahead) scroller.addEventListener('scroll', scrolled, { passive: true, once: true });
    return () => {
      observer.disconnect();
      scroller.removeEventListener('scroll', scrolled);
    };
  }, [ahead, count, first, isComplete, restartKey]);

  return { count: Math.min(Math.max(count, atLeast), total), endRef };
}
