// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { detectionRegistry } from '../../detection';
import { SmartActionsPanel } from './SmartActionsPanel';

const bridge = vi.hoisted(() => ({
  isDesktopShell: vi.fn(() => true),
  openExternalTarget: vi.fn(async () => undefined),
  runInTerminal: vi.fn(async () => undefined),
  saveTextFile: vi.fn(async (filename: string) => `/home/u/Downloads/${filename}`),
}));
vi.mock('../../bridge', () => bridge);

const TRACKED_URL = 'https://example.com/a?utm_source=x&id=3';
const CLEAN_URL = 'https://example.com/a?id=3';

type CopyText = (text: string) => Promise<boolean>;
type AddActionResult = (text: string, title: string) => Promise<string | undefined>;
let copyText = vi.fn<CopyText>();
let addActionResult = vi.fn<AddActionResult>();

beforeEach(() => {
  copyText = vi.fn<CopyText>(async () => true);
  addActionResult = vi.fn<AddActionResult>(async () => 'new-clip');
  bridge.isDesktopShell.mockReturnValue(true);
});

afterEach(() => {
  cleanup();
  vi.clearAllMocks();
  vi.restoreAllMocks();
});

function panelFor(rawContent: string, id = 'clip-1') {
  return (
    <SmartActionsPanel
      clip={{ id, rawContent }}
      copyText={copyText}
      addActionResult={addActionResult}
    />
  );
}

function renderPanel(rawContent: string) {
  const user = userEvent.setup();
  const view = render(panelFor(rawContent));
  return { user, ...view };
}

function deferred<T>() {
  let resolve!: (value: T) => void;
  let reject!: (reason: unknown) => void;
  const promise = new Promise<T>((onResolve, onReject) => {
    resolve = onResolve;
    reject = onReject;
  });
  return { promise, resolve, reject };
}

const notice = () => screen.queryByRole('status')?.textContent;
const error = () => screen.queryByRole('alert')?.textContent;
const actionButtons = () =>
  within(screen.getByRole('region', { name: /contextual actions$/ }))
    .getAllByRole('button')
    .filter((button) => button.classList.contains('smart-action'));

describe('carrying out an effect', () => {
  const calls = {
    copyText: () => copyText,
    addActionResult: () => addActionResult,
    openExternalTarget: () => bridge.openExternalTarget,
    saveTextFile: () => bridge.saveTextFile,
  };

  test.each([
    ['  hello there \n', 'Copy', 'copyText', ['  hello there \n'], 'Copied'],
    [TRACKED_URL, 'Clean URL', 'copyText', [CLEAN_URL], 'Clean URL copied'],
    [
      TRACKED_URL,
      'Remove Tracking',
      'addActionResult',
      [CLEAN_URL, 'Clean URL'],
      'Clean URL added to history',
    ],
    [TRACKED_URL, 'Open', 'openExternalTarget', [TRACKED_URL, false], 'Opened'],
    [
      TRACKED_URL,
      'Private',
      'openExternalTarget',
      [TRACKED_URL, true],
      'Opened in a private browser window',
    ],
    [
      'ls -la',
      'Save Command',
      'saveTextFile',
      [expect.stringMatching(/^scrivlet-command-\d+\.sh$/), 'ls -la\n'],
      expect.stringMatching(/^Saved to \/home\/u\/Downloads\/scrivlet-command-\d+\.sh$/),
    ],
  ] as const)('%j → %s', async (text, button, call, args, message) => {
    const { user } = renderPanel(text);
    await user.click(screen.getByRole('button', { name: button }));
    expect(calls[call]()).toHaveBeenCalledExactlyOnceWith(...args);
    expect(notice()).toEqual(message);
    expect(error()).toBeUndefined();
  });

  test('no notice when the clipboard write fails or the result is blank', async () => {
    copyText.mockResolvedValue(false);
    addActionResult.mockResolvedValue(undefined);
    const { user } = renderPanel(TRACKED_URL);
    await user.click(screen.getByRole('button', { name: 'Clean URL' }));
    await user.click(screen.getByRole('button', { name: 'Remove Tracking' }));
    expect(addActionResult).toHaveBeenCalledOnce();
    expect(notice()).toBeUndefined();
    expect(error()).toBeUndefined();
  });

  test('a displayed text replaces the output and closes with its button', async () => {
    const { user } = renderPanel('aGVsbG8gd29ybGQ=');
    await user.click(screen.getByRole('button', { name: 'Decode' }));
    await user.click(screen.getByRole('button', { name: 'Decode' }));
    const outputs = screen.getAllByRole('region', { name: 'Decoded Base64' });
    expect(outputs).toHaveLength(1);
    expect(outputs[0]?.querySelector('pre')?.textContent).toBe('hello world');

    await user.click(screen.getByRole('button', { name: 'Close action result' }));
    expect(screen.queryByRole('region', { name: 'Decoded Base64' })).toBeNull();
  });

  test('QR shows a PNG image under "QR code"', async () => {
    const { user } = renderPanel(TRACKED_URL);
    await user.click(screen.getByRole('button', { name: 'QR' }));
    const output = await screen.findByRole('region', { name: 'QR code' });
    const image = within(output).getByRole('img', {
      name: 'QR code generated locally from the selected URL',
    });
    expect(image.getAttribute('src')).toMatch(/^data:image\/png;base64,/);
  });
});

describe('failures', () => {
  test.each([
    [
      'a refusal by the core is worded generically',
      TRACKED_URL,
      'Open',
      () =>
        bridge.openExternalTarget.mockRejectedValue('Scrivlet refused an invalid external target'),
      'The action could not be completed.',
    ],
    [
      'a failed save in the core is worded generically',
      'ls -la',
      'Save Command',
      () => bridge.saveTextFile.mockRejectedValue('Unable to save the file in Downloads'),
      'The action could not be completed.',
    ],
    [
      "an unknown action shows the registry's message",
      'ls -la',
      'Copy',
      () =>
        vi.spyOn(detectionRegistry, 'execute').mockImplementation(() => {
          throw new Error('This action is not available for the selected clipboard item.');
        }),
      'This action is not available for the selected clipboard item.',
    ],
    [
      "a QR code too large shows the encoder's message",
      `https://example.com/${'a'.repeat(3000)}`,
      'QR',
      () => undefined,
      'The amount of data is too big to be stored in a QR Code',
    ],
  ])('%s', async (_name, text, button, arrange, message) => {
    arrange();
    const { user } = renderPanel(text);
    await user.click(screen.getByRole('button', { name: button }));
    expect(await screen.findByRole('alert')).toHaveProperty('textContent', message);
    expect(notice()).toBeUndefined();
    expect(actionButtons().every((action) => !action.hasAttribute('disabled'))).toBe(true);
  });
});

describe('busy', () => {
  test('buttons are disabled while an action runs, but the shortcuts are not', async () => {
    const write = deferred<boolean>();
    copyText.mockReturnValueOnce(write.promise);
    const { user } = renderPanel(TRACKED_URL);
    await user.click(screen.getByRole('button', { name: 'Copy' }));
    expect(actionButtons().every((action) => action.hasAttribute('disabled'))).toBe(true);

    fireEvent.keyDown(window, { key: '3', metaKey: true });
    expect(copyText).toHaveBeenLastCalledWith(CLEAN_URL);

    write.resolve(true);
    await screen.findByText('Copied');
    expect(actionButtons().every((action) => !action.hasAttribute('disabled'))).toBe(true);
  });
});

describe('confirming a terminal command', () => {
  test('a destructive command waits in a red box and runs only once confirmed', async () => {
    const start = deferred<undefined>();
    bridge.runInTerminal.mockReturnValueOnce(start.promise);
    const { user } = renderPanel('rm -rf build');
    await user.click(screen.getByRole('button', { name: 'Run in Terminal' }));

    const box = screen.getByRole('group', { name: 'Potentially destructive command' });
    expect(box.classList.contains('smart-confirm--destructive')).toBe(true);
    expect(within(box).getByText(/found a high-risk pattern/)).toBeTruthy();
    expect(bridge.runInTerminal).not.toHaveBeenCalled();

    const run = within(box).getByRole('button', { name: 'I understand, run' });
    await user.click(run);
    expect(bridge.runInTerminal).toHaveBeenCalledExactlyOnceWith('rm -rf build', true);
    expect(run.hasAttribute('disabled')).toBe(true);
    expect(actionButtons().every((action) => action.hasAttribute('disabled'))).toBe(true);

    start.resolve(undefined);
    expect(await screen.findByRole('status')).toHaveProperty(
      'textContent',
      'Command opened in Terminal',
    );
    expect(screen.queryByRole('group', { name: 'Potentially destructive command' })).toBeNull();
  });

  test('a harmless command asks in an amber box and runs without the destructive permission', async () => {
    const { user } = renderPanel('127.0.0.1');
    await user.click(screen.getByRole('button', { name: 'Ping' }));
    const box = screen.getByRole('group', { name: 'Run this command in Terminal?' });
    expect(box.classList.contains('smart-confirm--destructive')).toBe(false);
    expect(within(box).getByText('Nothing runs until you confirm here.')).toBeTruthy();

    await user.click(within(box).getByRole('button', { name: 'Run command' }));
    expect(bridge.runInTerminal).toHaveBeenCalledExactlyOnceWith('ping -c 4 127.0.0.1', false);
  });

  test.each([
    [
      'inside the desktop shell',
      true,
      'Terminal declined the command',
      'Terminal could not run the command.',
    ],
    [
      'standalone',
      false,
      'Terminal actions are available in the desktop app.',
      'Terminal actions are available in the desktop app.',
    ],
  ])('a failure %s keeps the box open', async (_where, desktop, failure, message) => {
    bridge.isDesktopShell.mockReturnValue(desktop);
    bridge.runInTerminal.mockRejectedValueOnce(failure);
    const { user } = renderPanel('ls -la');
    await user.click(screen.getByRole('button', { name: 'Run in Terminal' }));
    await user.click(screen.getByRole('button', { name: 'Run command' }));

    expect(error()).toBe(message);
    expect(notice()).toBeUndefined();
    const run = screen.getByRole('button', { name: 'Run command' });
    expect(run.hasAttribute('disabled')).toBe(false);

    await user.click(run);
    expect(notice()).toBe('Command opened in Terminal');
    expect(error()).toBeUndefined();
  });

  test('the box counts the lines and shows hidden characters as markers', async () => {
    const { user } = renderPanel('ls -la\r\necho \u202Etxt.exe\r\nprintf "\x1b[2J"');
    await user.click(screen.getByRole('button', { name: 'Run in Terminal' }));
    const box = screen.getByRole('group', { name: 'Run this command in Terminal?' });
    expect(within(box).getByText(/^3 lines · 2 hidden characters/)).toBeTruthy();
    const command = box.querySelector('pre');
    expect(command?.textContent).toBe('ls -la\necho <U+202E>txt.exe\nprintf "␛[2J"');
    expect(
      [...(command?.querySelectorAll<HTMLElement>('.smart-confirm__hidden') ?? [])].map(
        (marker) => marker.title,
      ),
    ).toEqual(['U+202E', 'U+001B']);
  });

  test('cancelling runs nothing and says nothing', async () => {
    const { user } = renderPanel('ls -la');
    await user.click(screen.getByRole('button', { name: 'Run in Terminal' }));
    await user.click(screen.getByRole('button', { name: 'Cancel' }));
    expect(screen.queryByRole('group', { name: 'Run this command in Terminal?' })).toBeNull();
    expect(bridge.runInTerminal).not.toHaveBeenCalled();
    expect(notice()).toBeUndefined();
  });
});

describe('another clip', () => {
  test('clears the pending command, notice, error and output', async () => {
    bridge.saveTextFile.mockRejectedValueOnce('Unable to save the file in Downloads');
    const { user, rerender } = renderPanel('ls -la');
    await user.click(screen.getByRole('button', { name: 'Run in Terminal' }));
    await user.click(screen.getByRole('button', { name: 'Save Command' }));
    expect(error()).toBeDefined();
    await user.click(screen.getByRole('button', { name: 'Copy' }));
    expect(notice()).toBe('Copied');

    rerender(panelFor('aGVsbG8gd29ybGQ=', 'clip-2'));
    expect(screen.queryByRole('group')).toBeNull();
    expect(notice()).toBeUndefined();
    expect(error()).toBeUndefined();

    await user.click(screen.getByRole('button', { name: 'Decode' }));
    rerender(panelFor('aGVsbG8gd29ybGQ=', 'clip-3'));
    expect(screen.queryByRole('region', { name: 'Decoded Base64' })).toBeNull();
  });

  test('an action still running for the previous clip reports nothing on the new one', async () => {
    const write = deferred<boolean>();
    copyText.mockReturnValueOnce(write.promise);
    const { user, rerender } = renderPanel('ls -la');
    await user.click(screen.getByRole('button', { name: 'Copy' }));
    rerender(panelFor('ls -la', 'clip-2'));
    expect(actionButtons().every((action) => !action.hasAttribute('disabled'))).toBe(true);

    write.resolve(true);
    await write.promise;
    expect(notice()).toBeUndefined();
  });
});

describe('keyboard', () => {
  test('⌘1–⌘3 run the first three actions; the fourth has no shortcut', async () => {
    renderPanel(TRACKED_URL);
    expect(fireEvent.keyDown(window, { key: '1', metaKey: true })).toBe(false);
    expect(bridge.openExternalTarget).toHaveBeenCalledWith(TRACKED_URL, false);
    fireEvent.keyDown(window, { key: '2', ctrlKey: true });
    fireEvent.keyDown(window, { key: '3', metaKey: true });
    expect(copyText.mock.calls).toEqual([[TRACKED_URL], [CLEAN_URL]]);
    await screen.findByText('Clean URL copied');

    expect(screen.getByRole('button', { name: 'Clean URL' }).title).toBe('Clean URL (Ctrl+3)');
    expect(screen.getByRole('button', { name: 'Remove Tracking' }).title).toBe('Remove Tracking');
    fireEvent.keyDown(window, { key: '4', metaKey: true });
    expect(addActionResult).not.toHaveBeenCalled();
  });

  test('digits without ⌘ or Control, and other keys, are ignored', () => {
    renderPanel(TRACKED_URL);
    expect(fireEvent.keyDown(window, { key: '1' })).toBe(true);
    expect(fireEvent.keyDown(window, { key: 'c', metaKey: true })).toBe(true);
    expect(bridge.openExternalTarget).not.toHaveBeenCalled();
    expect(copyText).not.toHaveBeenCalled();
  });
});

test('plain text shows 100% confidence in a panel named after its badge', () => {
  renderPanel('hello there');
  const panel = screen.getByRole('region', { name: 'TEXT contextual actions' });
  expect(within(panel).getByText('100% confidence')).toBeTruthy();
});
