// How long a detection of a text holds, and with it the search key made from it.

import type { Detection } from './types';

/**
 * "text": as long as the text itself. "zone": while the locale and time zone it was written
 * in stay, as a date is written out in them. "clock": only now, as a token's expiry moves on.
 */
export type DetectionLifetime = 'text' | 'zone' | 'clock';

export function detectionLifetime({ type }: Detection): DetectionLifetime {
  if (type === 'jwt') return 'clock';
  if (type === 'date') return 'zone';
  return 'text';
}
