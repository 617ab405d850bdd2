// Whether the shell found no panel to show its tray icon: the window is then the only way
// back to Scrivlet once it is closed.

import { useEffect, useState } from 'react';
import { listen } from '../../bridge';

export function useTrayMissing(): boolean {
  const [missing, setMissing] = useState(false);
  useEffect(() => listen('scrivlet://tray-missing', () => setMissing(true)), []);
  return missing;
}
