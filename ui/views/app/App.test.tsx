// @vitest-environment jsdom
import { act, cleanup, fireEvent, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import {
  emitTestEvent,
  installTestShell,
  removeTestShell,
  testListenerCount,
} from '../../testing/testShell';
import type { ShellCall } from '../../testing/testShell';
import { isDesktopShell } from '../../bridge';
import { storedClip } from '../../testing/testHistory';
import { renderApp, settle } from '../../testing/renderApp';

// Lets a test hold a shell that would deliver events while the page takes itself as standalone.
vi.mock('../../bridge', async (importActual) => {
  const actual = await importActual<typeof import('../../bridge')>();
  return { ...actual, isDesktopShell: vi.fn(actual.isDesktopShell) };
});

const EVENTS = [
  'scrivlet://toggle-monitoring',
  'scrivlet://open-sticky',
  'scrivlet://open-clipboard',
  'scrivlet://open-credentials',
  'scrivlet://open-settings',
  'scrivlet://clear-history',
  'scrivlet://clips-expired',
];

/**
 * A shell that tracks the window's visibility, keeps an empty credential vault and can be
 * told to fail one command.
 */
function fakeShell(capturesUnfocused = true, globalShortcuts = true) {
  const window = { visible: true, failing: '' };
  const calls = installTestShell(({ name }: ShellCall) => {
    if (name === window.failing) throw new Error('Unable to change the window');
    if (name === 'shell.capabilities')
      return { announcesChanges: capturesUnfocused, capturesUnfocused, globalShortcuts };
    if (name === 'show_scrivlet') window.visible = true;
    if (name === 'hide_scrivlet') window.visible = false;
    if (name === 'credentials_list') return [];
    return name === 'window.isVisible' ? window.visible : null;
  });
  const takeCommands = () => calls.splice(0).map(describeCall);
  return { window, takeCommands };
}

function describeCall({ name, args }: ShellCall): string {
  return 'enabled' in args ? `${name} ${String(args.enabled)}` : name;
}

async function emit(event: string) {
  await act(async () => emitTestEvent(event));
  await settle();
}

async function click(name: string) {
  await act(async () => fireEvent.click(screen.getByRole('button', { name })));
  await settle();
}

const tabNames = () =>
  screen
    .queryAllByRole('navigation', { name: 'Modes' })
    .flatMap((nav) => [...nav.querySelectorAll('button')].map((button) => button.textContent));

const modeShown = () => {
  if (screen.queryByRole('main', { name: 'Daily notebook' })) return 'home';
  if (screen.queryByRole('main', { name: 'Clipboard history' })) return 'clipboard';
  if (screen.queryByRole('textbox', { name: 'Sticky note' })) return 'sticky';
  if (screen.queryByRole('main', { name: 'Settings' })) return 'settings';
  return 'other';
};

afterEach(() => {
  cleanup();
  removeTestShell();
  vi.mocked(isDesktopShell).mockRestore();
  vi.useRealTimers();
});

// Where the desktop shows copies only to the focused window, both views say so.
it.each([true, false])('copies seen while unfocused %s: the views say so', async (unfocused) => {
  fakeShell(unfocused);
  const { store } = await renderApp();
  act(() => store.setState({ isMonitoring: true }));
  const watching = screen.getByText(/Watching clipboard|only while Scrivlet is focused/);
  expect(watching.textContent).toBe(
    unfocused ? 'Watching clipboard' : 'Clipboard seen only while Scrivlet is focused',
  );
  await click('Clipboard');
  expect(screen.queryByText(/only while its window is focused/) !== null).toBe(!unfocused);
});

it.each([true, false])('global shortcuts %s: the settings say what to bind', async (available) => {
  fakeShell(true, available);
  await renderApp();
  await click('Settings');
  const group = screen.getByRole('region', { name: 'Shortcuts' });
  const commands = [...group.querySelectorAll('code')].map((code) => code.textContent);
  if (available) expect(commands).toEqual([]);
  else
    expect(commands).toEqual([
      'scrivlet --toggle clipboard',
      'scrivlet --toggle sticky',
      'scrivlet --toggle credentials',
    ]);
});

describe('App in the desktop shell', () => {
  let shell: ReturnType<typeof fakeShell>;
  beforeEach(() => {
    shell = fakeShell();
  });

  it.each([
    ['Sticky Note', 'sticky', ['set_sticky_mode true', 'show_scrivlet']],
    ['Clipboard', 'clipboard', ['set_sticky_mode true', 'show_scrivlet']],
  ])('the %s tab asks for the compact window, then shows it', async (tab, mode, commands) => {
    await renderApp();
    shell.takeCommands();
    await click(tab);
    expect(modeShown()).toBe(mode);
    expect(shell.takeCommands()).toEqual(commands);
  });

  it('Dashboard returns home in the normal window without showing it', async () => {
    await renderApp();
    await click('Clipboard');
    expect(tabNames()).toEqual(['Dashboard']);
    shell.takeCommands();
    await click('Dashboard');
    expect(modeShown()).toBe('home');
    expect(tabNames()).toEqual(['Sticky Note', 'Clipboard', 'Creds']);
    expect(shell.takeCommands()).toEqual(['set_sticky_mode false']);
  });

  it('a failing window command ends the switch and keeps the mode', async () => {
    await renderApp();
    shell.window.failing = 'set_sticky_mode';
    await click('Clipboard');
    expect(modeShown()).toBe('home');
    expect(shell.takeCommands()).not.toContain('show_scrivlet');
  });

  it('the open-clipboard shortcut opens, then hides while shown, then shows again', async () => {
    await renderApp();
    shell.takeCommands();

    await emit('scrivlet://open-clipboard');
    expect(modeShown()).toBe('clipboard');
    expect(shell.takeCommands()).toEqual(['set_sticky_mode true', 'show_scrivlet']);

    await emit('scrivlet://open-clipboard');
    expect(modeShown()).toBe('clipboard');
    expect(shell.takeCommands()).toEqual(['window.isVisible', 'hide_scrivlet']);

    await emit('scrivlet://open-clipboard');
    expect(shell.takeCommands()).toEqual([
      'window.isVisible',
      'set_sticky_mode true',
      'show_scrivlet',
    ]);
  });

  it('each summons of the clipboard list puts the focus in its search, text selected', async () => {
    await renderApp();
    await emit('scrivlet://open-clipboard');
    const field = screen.getByRole('textbox', {
      name: 'Search clipboard history',
    }) as HTMLInputElement;
    expect(document.activeElement).toBe(field);
    fireEvent.change(field, { target: { value: 'invoice' } });
    (screen.getByRole('button', { name: 'Dashboard' }) as HTMLElement).focus();

    await emit('scrivlet://open-clipboard'); // hides
    await emit('scrivlet://open-clipboard'); // shows again
    expect(document.activeElement).toBe(field);
    expect([field.selectionStart, field.selectionEnd]).toEqual([0, 'invoice'.length]);
  });

  it('Escape closes the top-most dialog, and with none open hides the window', async () => {
    await renderApp({ stored: [storedClip({ rawContent: 'npm run build' })] });
    await emit('scrivlet://open-clipboard');
    fireEvent.click(screen.getByText('npm run build'));
    await act(async () =>
      fireEvent.click(screen.getByRole('button', { name: /^Run in Terminal/ })),
    );
    shell.takeCommands();
    const escape = () =>
      fireEvent.keyDown(document.activeElement ?? document.body, { key: 'Escape' });

    escape();
    expect(screen.queryByRole('group', { name: 'Run this command in Terminal?' })).toBeNull();
    expect(screen.getByRole('dialog', { name: 'Clipboard note' })).toBeTruthy();
    escape();
    expect(screen.queryByRole('dialog', { name: 'Clipboard note' })).toBeNull();
    await settle();
    expect(shell.takeCommands()).toEqual([]);
    escape();
    await settle();
    expect(shell.takeCommands()).toEqual(['hide_scrivlet']);
  });

  it('the clip modal closes when the sticky note or the credentials open', async () => {
    await renderApp({ stored: [storedClip({ rawContent: 'meeting at noon' })] });
    for (const event of ['scrivlet://open-sticky', 'scrivlet://open-credentials']) {
      fireEvent.click(screen.getByText('meeting at noon'));
      expect(screen.getByRole('dialog', { name: 'Clipboard note' })).toBeTruthy();
      await emit(event);
      expect(screen.queryByRole('dialog')).toBeNull();
      await act(async () =>
        fireEvent.click(screen.getByRole('button', { name: 'Open dashboard' })),
      );
      await settle();
      expect(screen.queryByRole('dialog')).toBeNull();
    }
  });

  it('a shortcut for another mode switches without asking whether the window shows', async () => {
    await renderApp();
    await emit('scrivlet://open-clipboard');
    shell.takeCommands();
    await emit('scrivlet://open-sticky');
    expect(modeShown()).toBe('sticky');
    expect(shell.takeCommands()).toEqual(['set_sticky_mode true', 'show_scrivlet']);
  });

  it('toggle-monitoring flips monitoring; the paused notice follows', async () => {
    const history = await renderApp({ settings: { startMonitoring: true } });
    await click('Clipboard');
    expect(screen.queryByText('Clipboard monitoring is paused.')).toBeNull();

    await emit('scrivlet://toggle-monitoring');
    expect(history.state().isMonitoring).toBe(false);
    expect(screen.getByText('Clipboard monitoring is paused.')).toBeTruthy();

    await emit('scrivlet://toggle-monitoring');
    expect(history.state().isMonitoring).toBe(true);
    expect(screen.queryByText('Clipboard monitoring is paused.')).toBeNull();
    history.state().setMonitoring(false);
  });

  it('open-settings and Ctrl+, bring the settings into the normal window', async () => {
    await renderApp();
    await click('Clipboard');
    shell.takeCommands();
    await emit('scrivlet://open-settings');
    expect(modeShown()).toBe('settings');
    // The settings read whether the session starts Scrivlet from the desktop's record.
    expect(shell.takeCommands()).toEqual(['set_sticky_mode false', 'start_at_login_get']);

    await click('Back');
    await act(async () => fireEvent.keyDown(document, { key: ',', ctrlKey: true }));
    await settle();
    expect(modeShown()).toBe('settings');
  });

  it('clear-history shows the window and asks first; Cancel keeps every clip', async () => {
    const clips = [storedClip({ rawContent: 'a' }), storedClip({ rawContent: 'b' })];
    const history = await renderApp({ stored: clips });
    shell.window.visible = false;
    await emit('scrivlet://clear-history');
    expect(shell.window.visible).toBe(true);
    expect(screen.getByRole('alertdialog', { name: 'Clear history?' }).textContent).toContain(
      '2 clips move to the Trash.',
    );
    await click('Cancel');
    expect(screen.queryByRole('alertdialog')).toBeNull();
    expect(history.state().clips.filter((clip) => clip.deletedAt !== undefined)).toEqual([]);
  });

  it('Resume in the paused notice turns monitoring back on', async () => {
    const history = await renderApp();
    await click('Clipboard');
    await click('Resume');
    expect(history.state().isMonitoring).toBe(true);
    history.state().setMonitoring(false);
  });
});

describe('App standalone', () => {
  it('listens to no core event, even where a bridge would deliver them', async () => {
    installTestShell();
    vi.mocked(isDesktopShell).mockReturnValue(false);
    await renderApp();
    expect(EVENTS.map(testListenerCount)).toEqual(EVENTS.map(() => 0));
    await emit('scrivlet://open-sticky');
    expect(modeShown()).toBe('home');
  });

  it('shows the start-up error as a banner in every mode', async () => {
    await renderApp({
      wrapStorage: (storage) => ({ ...storage, list: () => Promise.reject(new Error('locked')) }),
    });
    expect(screen.getByRole('alert').textContent).toBe(
      'Scrivlet could not open local clipboard history.',
    );
    await click('Sticky Note');
    expect(screen.getByRole('alert')).toBeTruthy();
  });
});

describe('App clip modal', () => {
  it('Escape closes the modal in any mode and keeps the mode', async () => {
    await renderApp({ stored: [storedClip({ rawContent: 'meeting at noon' })] });
    await click('Clipboard');
    fireEvent.click(screen.getByText('meeting at noon'));
    expect(screen.getByRole('dialog', { name: 'Clipboard note' })).toBeTruthy();

    fireEvent.keyDown(document.body, { key: 'Escape' });
    expect(screen.queryByRole('dialog', { name: 'Clipboard note' })).toBeNull();
    expect(modeShown()).toBe('clipboard');
  });
});

describe('App toasts', () => {
  /** A toast stays this long. */
  const TOAST_MS = 1800;
  const toastText = () => screen.queryByRole('status')?.textContent ?? null;

  it('a different message restarts the timer; the same one does not', async () => {
    vi.useFakeTimers();
    const history = await renderApp();
    const show = (message: string) => act(() => history.store.setState({ toast: message }));

    show('Copied');
    await act(() => vi.advanceTimersByTimeAsync(TOAST_MS - 500));
    show('Copied');
    await act(() => vi.advanceTimersByTimeAsync(499));
    expect(toastText()).toBe('Copied');
    await act(() => vi.advanceTimersByTimeAsync(1));
    expect(toastText()).toBeNull();

    show('Note saved');
    await act(() => vi.advanceTimersByTimeAsync(1000));
    show('Moved to Trash');
    await act(() => vi.advanceTimersByTimeAsync(TOAST_MS - 1));
    expect(toastText()).toBe('Moved to Trash');
    await act(() => vi.advanceTimersByTimeAsync(1));
    expect(toastText()).toBeNull();
  });
});
