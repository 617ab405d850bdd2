// The rows of the settings screen's Shortcuts group: the three global shortcuts, each set by
// pressing it, with what the shell says of its keys.

import { useState } from 'react';
import { isDesktopShell } from '../../bridge';
import type { GlobalShortcut, ShortcutMode } from '../../bridge';
import { changeGlobalShortcut, useGlobalShortcuts } from '../common/useGlobalShortcuts';
import { ControlRow } from './SettingControls';
import { ShortcutCapture } from './ShortcutCapture';

const LABELS: Readonly<Record<ShortcutMode, string>> = {
  sticky: 'Sticky Note',
  clipboard: 'Clipboard History',
  credentials: 'Saved Logins',
};

function ShortcutRow({ shortcut }: { shortcut: GlobalShortcut }) {
  const [problem, setProblem] = useState<string>();
  const label = LABELS[shortcut.mode];
  const change = (accelerator: string): void => {
    setProblem(undefined);
    changeGlobalShortcut(shortcut.mode, accelerator).catch((failure: unknown) =>
      setProblem(String(failure)),
    );
  };
  return (
    <ControlRow label={label}>
      <ShortcutCapture label={label} accelerator={shortcut.accelerator} onCapture={change} />
      {shortcut.state === 'taken' && (
        <span className="settings-number__problem" role="status">
          taken by another program
        </span>
      )}
      {problem && (
        <span className="settings-number__problem" role="alert">
          {problem}
        </span>
      )}
      <button
        type="button"
        className="home-button"
        aria-label={`Reset ${label} shortcut to default`}
        disabled={shortcut.accelerator === shortcut.defaultAccelerator}
        onClick={() => change(shortcut.defaultAccelerator)}
      >
        Reset to default
      </button>
    </ControlRow>
  );
}

export function ShortcutRows() {
  const shortcuts = useGlobalShortcuts();
  if (!isDesktopShell())
    return (
      <p className="settings-row__note">
        Global shortcuts are set in the desktop app, which grabs them for the whole desktop.
      </p>
    );
  return (
    <>
      {shortcuts.map((shortcut) => (
        <ShortcutRow key={shortcut.mode} shortcut={shortcut} />
      ))}
    </>
  );
}
