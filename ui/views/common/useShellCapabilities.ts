// What the desktop session lets the shell do, so that the views never promise a watch or
// a shortcut the desktop does not allow. Undefined outside the shell and until it answers.

import { useEffect, useState } from 'react';
import { listen, SHORTCUTS_CHANGED, shellCapabilities } from '../../bridge';
import type { ShellCapabilities } from '../../bridge';

export function useShellCapabilities(): ShellCapabilities | undefined {
  const [capabilities, setCapabilities] = useState<ShellCapabilities>();
  useEffect(() => {
    let mounted = true;
    const read = (fresh: boolean): void => {
      void shellCapabilities(fresh).then((answer) => {
        if (mounted && answer) setCapabilities(answer);
      });
    };
    read(false);
    const unlisten = listen(SHORTCUTS_CHANGED, () => read(true));
    return () => {
      mounted = false;
      unlisten();
    };
  }, []);
  return capabilities;
}
