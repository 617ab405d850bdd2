// Whether the shell sees copies made in other applications only while Scrivlet is focused,
// so that the views never promise a watch the desktop does not allow.

import { useEffect, useState } from 'react';
import { shellCapabilities } from '../../bridge';

export function useSeesClipboardOnlyFocused(): boolean {
  const [onlyFocused, setOnlyFocused] = useState(false);
  useEffect(() => {
    let mounted = true;
    void shellCapabilities().then((capabilities) => {
      if (mounted && capabilities) setOnlyFocused(!capabilities.capturesUnfocused);
    });
    return () => {
      mounted = false;
    };
  }, []);
  return onlyFocused;
}
