// A control that records the next key combination pressed on it: Escape cancels, and so does
// leaving it.

import { useEffect, useRef, useState } from 'react';
import type { KeyboardEvent } from 'react';
import { isDesktopShell, pauseGlobalShortcuts } from '../../bridge';
import { keyHint } from '../common/keyHint';
import { runInBackground } from '../common/runInBackground';
import { SUPER_CODES, captureKeys } from './keyCapture';

export interface ShortcutCaptureProps {
  /** What the shortcut opens, for the control's name. */
  label: string;
  accelerator: string;
  /** Called with the combination pressed. */
  onCapture(accelerator: string): void;
}

export function ShortcutCapture({ label, accelerator, onCapture }: ShortcutCaptureProps) {
  const [recording, setRecording] = useState(false);
  const [hint, setHint] = useState<string>();
  const superHeld = useRef(new Set<string>());

  // The shell's own grabs would take the keys before the page sees them, the shortcut's
  // current ones among them.
  useEffect(() => {
    if (!recording || !isDesktopShell()) return undefined;
    runInBackground(pauseGlobalShortcuts(true));
    return () => runInBackground(pauseGlobalShortcuts(false));
  }, [recording]);

  const stop = (): void => {
    setRecording(false);
    setHint(undefined);
    superHeld.current.clear();
  };

  const onKeyDown = (event: KeyboardEvent<HTMLButtonElement>): void => {
    if (!recording) return;
    // The combination is the shortcut's, not the page's: no page shortcut, no Escape handler.
    event.preventDefault();
    event.stopPropagation();
    if (SUPER_CODES.has(event.code)) superHeld.current.add(event.code);
    const capture = captureKeys(event, superHeld.current.size > 0);
    if ('cancelled' in capture) stop();
    else if ('problem' in capture) setHint(capture.problem);
    else if ('accelerator' in capture) {
      stop();
      onCapture(capture.accelerator);
    }
  };

  const onKeyUp = (event: KeyboardEvent<HTMLButtonElement>): void => {
    superHeld.current.delete(event.code);
  };

  return (
    <span className="shortcut-capture">
      <button
        type="button"
        className={`shortcut-capture__keys${recording ? ' shortcut-capture__keys--recording' : ''}`}
        aria-label={`${label} shortcut`}
        aria-pressed={recording}
        onClick={() => (recording ? stop() : setRecording(true))}
        onKeyDown={onKeyDown}
        onKeyUp={onKeyUp}
        onBlur={stop}
      >
        {recording ? 'Press the new keys…' : <kbd>{keyHint(accelerator, 'words')}</kbd>}
      </button>
      {recording && (
        <span className="settings-row__note" role="status">
          {hint ?? 'Escape cancels.'}
        </span>
      )}
    </span>
  );
}
