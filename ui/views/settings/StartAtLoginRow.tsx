// "Start at login": read from the desktop's autostart record, never from the page's storage.

import { useEffect, useId, useState } from 'react';
import { getStartAtLogin, isDesktopShell, setStartAtLogin } from '../../bridge';

export function StartAtLoginRow() {
  const id = useId();
  const inShell = isDesktopShell();
  const [enabled, setEnabled] = useState(false);
  const [problem, setProblem] = useState<string>();

  useEffect(() => {
    if (!inShell) return;
    getStartAtLogin()
      .then(setEnabled)
      .catch((failure: unknown) => setProblem(String(failure)));
  }, [inShell]);

  const change = (wanted: boolean): void => {
    setProblem(undefined);
    setStartAtLogin(wanted)
      .then(setEnabled)
      .catch((failure: unknown) => setProblem(String(failure)));
  };

  return (
    <div className="settings-row">
      <div className="settings-row__text">
        <label className="settings-row__label" htmlFor={id}>
          Start at login
        </label>
        <p className="settings-row__note">
          {inShell
            ? 'Scrivlet starts in the tray when you log in.'
            : 'Start at login is set in the desktop app.'}
        </p>
        {problem && (
          <span className="settings-number__problem" role="alert">
            {problem}
          </span>
        )}
      </div>
      <input
        id={id}
        className="settings-switch"
        type="checkbox"
        role="switch"
        checked={enabled}
        disabled={!inShell}
        onChange={(event) => change(event.target.checked)}
      />
    </div>
  );
}
