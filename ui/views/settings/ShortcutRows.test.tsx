// @vitest-environment jsdom
import { cleanup, render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, describe, expect, test, vi } from 'vitest';
import type { GlobalShortcut } from '../../bridge';
import { installTestShell, removeTestShell } from '../../testing/testShell';
import type { ShellCall } from '../../testing/testShell';
import { forgetGlobalShortcuts } from '../common/useGlobalShortcuts';
import { ShortcutRows } from './ShortcutRows';
import { StartAtLoginRow } from './StartAtLoginRow';

afterEach(() => {
  cleanup();
  removeTestShell();
  forgetGlobalShortcuts();
});

const SHELL_SHORTCUTS: GlobalShortcut[] = [
  {
    mode: 'sticky',
    accelerator: 'Control+Alt+N',
    defaultAccelerator: 'Super+Shift+N',
    state: 'bound',
  },
  {
    mode: 'clipboard',
    accelerator: 'Super+Shift+V',
    defaultAccelerator: 'Super+Shift+V',
    state: 'taken',
  },
  {
    mode: 'credentials',
    accelerator: 'Super+Shift+Comma',
    defaultAccelerator: 'Super+Shift+Comma',
    state: 'bound',
  },
];

/** A shell that keeps the shortcuts it is given, refusing the keys `refused` names. */
function shortcutShell(refused: Record<string, string> = {}): ShellCall[] {
  let shortcuts = SHELL_SHORTCUTS;
  return installTestShell(({ name, args }) => {
    if (name === 'shortcuts_set') {
      const { mode, accelerator } = args as { mode: string; accelerator: string };
      const refusal = refused[accelerator];
      if (refusal !== undefined) return Promise.reject(refusal);
      shortcuts = shortcuts.map((shortcut) =>
        shortcut.mode === mode ? { ...shortcut, accelerator, state: 'bound' } : shortcut,
      );
    }
    return shortcuts;
  });
}

const sets = (calls: ShellCall[]) => calls.filter(({ name }) => name === 'shortcuts_set');

describe('the shortcut rows', () => {
  test('show the shell’s keys and say which another program holds', async () => {
    shortcutShell();
    render(<ShortcutRows />);
    const sticky = screen.getByRole('button', { name: 'Sticky Note shortcut' });
    await waitFor(() => expect(sticky.textContent).toBe('Ctrl+Alt+N'));
    expect(screen.getByRole('button', { name: 'Clipboard History shortcut' }).textContent).toBe(
      'Super+Shift+V',
    );
    expect(screen.getAllByRole('status').map((status) => status.textContent)).toEqual([
      'taken by another program',
    ]);
  });

  test('record the next combination; Escape cancels without leaving the control', async () => {
    const calls = shortcutShell();
    const pageKeys = vi.fn();
    document.addEventListener('keydown', pageKeys);
    const user = userEvent.setup();
    render(<ShortcutRows />);
    const clipboard = screen.getByRole('button', { name: 'Clipboard History shortcut' });

    await user.click(clipboard);
    expect(clipboard.textContent).toBe('Press the new keys…');
    await user.keyboard('{Escape}');
    expect(clipboard.textContent).toBe('Super+Shift+V');

    await user.click(clipboard);
    await user.keyboard('v');
    expect(screen.getByText('Hold Ctrl, Alt or Super with the key.')).toBeTruthy();
    await user.keyboard('{Control>}{Alt>}j{/Alt}{/Control}');
    await waitFor(() => expect(clipboard.textContent).toBe('Ctrl+Alt+J'));

    expect(sets(calls).map(({ args }) => args)).toEqual([
      { mode: 'clipboard', accelerator: 'Control+Alt+J' },
    ]);
    expect(pageKeys).not.toHaveBeenCalled();
    document.removeEventListener('keydown', pageKeys);
  });

  test('show what the shell refuses, and reset to the default', async () => {
    const calls = shortcutShell({ 'Control+Alt+V': '"Control+Alt+V" already opens sticky' });
    const user = userEvent.setup();
    render(<ShortcutRows />);
    const reset = screen.getByRole('button', { name: 'Reset Sticky Note shortcut to default' });
    await waitFor(() => expect(reset).toHaveProperty('disabled', false));
    expect(
      screen.getByRole('button', { name: 'Reset Clipboard History shortcut to default' }),
    ).toHaveProperty('disabled', true);

    await user.click(screen.getByRole('button', { name: 'Sticky Note shortcut' }));
    await user.keyboard('{Control>}{Alt>}v{/Alt}{/Control}');
    expect((await screen.findByRole('alert')).textContent).toBe(
      '"Control+Alt+V" already opens sticky',
    );

    await user.click(reset);
    await waitFor(() => expect(reset).toHaveProperty('disabled', true));
    expect(sets(calls).map(({ args }) => args.accelerator)).toEqual([
      'Control+Alt+V',
      'Super+Shift+N',
    ]);
  });

  test('outside the desktop app say where shortcuts are set', () => {
    render(<ShortcutRows />);
    expect(screen.getByText(/Global shortcuts are set in the desktop app/)).toBeTruthy();
    expect(screen.queryByRole('button')).toBeNull();
  });
});

describe('start at login', () => {
  test('shows the desktop’s record and what a change left there', async () => {
    let recorded = true;
    const calls = installTestShell(({ name, args }) => {
      if (name === 'start_at_login_set') recorded = Boolean(args.enabled);
      return { enabled: recorded };
    });
    const user = userEvent.setup();
    render(<StartAtLoginRow />);
    const toggle = screen.getByRole('switch', { name: 'Start at login' });
    await waitFor(() => expect(toggle).toHaveProperty('checked', true));
    await user.click(toggle);
    await waitFor(() => expect(toggle).toHaveProperty('checked', false));
    expect(calls.map(({ name }) => name)).toEqual(['start_at_login_get', 'start_at_login_set']);
  });

  test('is set in the desktop app only', () => {
    render(<StartAtLoginRow />);
    expect(screen.getByRole('switch', { name: 'Start at login' })).toHaveProperty('disabled', true);
    expect(screen.getByText('Start at login is set in the desktop app.')).toBeTruthy();
  });
});
