// @vitest-environment jsdom
import { act, cleanup, render, screen, waitFor } from '@testing-library/react';
import { afterEach, expect, test } from 'vitest';
import { SHORTCUTS_CHANGED } from '../../bridge';
import { emitTestEvent, installTestShell, removeTestShell } from '../../testing/testShell';
import { forgetGlobalShortcuts, useGlobalShortcuts } from './useGlobalShortcuts';
import { useShellCapabilities } from './useShellCapabilities';

afterEach(() => {
  cleanup();
  removeTestShell();
  forgetGlobalShortcuts();
});

function ShortcutState() {
  const capabilities = useShellCapabilities();
  const shortcuts = useGlobalShortcuts();
  return (
    <p>
      {String(capabilities?.globalShortcuts)} {shortcuts.map(({ state }) => state).join(',')}
    </p>
  );
}

// The desktop's portal answers after the page has asked: the page asks again when told.
test('what the shell says of the shortcuts is read again once the desktop has answered', async () => {
  let bound = false;
  installTestShell(({ name }) => {
    if (name === 'shell.capabilities')
      return { announcesChanges: true, capturesUnfocused: true, globalShortcuts: bound };
    if (name === 'shortcuts_get')
      return ['sticky', 'clipboard', 'credentials'].map((mode) => ({
        mode,
        accelerator: 'Super+Shift+V',
        defaultAccelerator: 'Super+Shift+V',
        state: bound ? 'bound' : 'taken',
      }));
    return null;
  });
  render(<ShortcutState />);
  await waitFor(() => expect(screen.getByText('false taken,taken,taken')).toBeTruthy());

  bound = true;
  act(() => emitTestEvent(SHORTCUTS_CHANGED));
  await waitFor(() => expect(screen.getByText('true bound,bound,bound')).toBeTruthy());
});
