// Relative times and day headings are worked out when drawn; a window left open must
// draw them again as the clock moves on.

import { useEffect, useState } from 'react';

const MINUTE_MS = 60_000;

/**
 * The time of the latest full minute seen, which redraws its user at each new minute
 * while the page is visible (midnight included, being one) and when it becomes visible.
 */
export function useMinuteClock(): number {
  const [now, setNow] = useState(() => Date.now());

  useEffect(() => {
    const tick = () => {
      if (document.visibilityState !== 'hidden') setNow(Date.now());
    };
    let timer: ReturnType<typeof setTimeout>;
    const schedule = () => {
      timer = setTimeout(
        () => {
          tick();
          schedule();
        },
        MINUTE_MS - (Date.now() % MINUTE_MS),
      );
    };
    schedule();
    document.addEventListener('visibilitychange', tick);
    return () => {
      clearTimeout(timer);
      document.removeEventListener('visibilitychange', tick);
    };
  }, []);

  return now;
}
