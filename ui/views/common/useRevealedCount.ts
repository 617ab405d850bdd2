// Long lists are drawn a page at a time: the next page comes when the end of what is
// drawn gets within reach of the visible area, so a history of thousands of clips costs
// what is in view, and scrolling down shows the same list as drawing it whole would.

import { useEffect, useRef, useState } from 'react';
import type { RefObject } from 'react';

export const REVEAL_PAGE = 20;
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

/**
 * How many of `total` items to draw: one page at first and again whenever `restartKey`
 * changes (a new search), one more page each time the end comes within reach.
 */
export function useRevealedCount(total: number, restartKey: unknown): RevealedCount {
  const [revealed, setRevealed] = useState({ key: restartKey, count: REVEAL_PAGE });
  // Without a way to tell what is in view, everything is drawn.
  const canObserve = typeof IntersectionObserver !== 'undefined';
  const count = !canObserve ? total : revealed.key === restartKey ? revealed.count : REVEAL_PAGE;
  const endRef = useRef<HTMLDivElement>(null);
  const isComplete = count >= total;

  useEffect(() => {
    const end = endRef.current;
    if (isComplete || end === null) return;
    const grow = () =>
      setRevealed((current) => ({
        key: restartKey,
        count: (current.key === restartKey ? current.count : REVEAL_PAGE) + REVEAL_PAGE,
      }));
    // A new observer per page reports at once whether the end is still within reach.
    const observer = new IntersectionObserver(
      (entries) => {
        if (entries.some((entry) => entry.isIntersecting)) grow();
      },
      { root: scrollParent(end), rootMargin: `0px 0px ${REACH_PX}px 0px` },
    );
    observer.observe(end);
    return () => observer.disconnect();
  }, [count, isComplete, restartKey]);

  return { count: Math.min(count, total), endRef };
}
