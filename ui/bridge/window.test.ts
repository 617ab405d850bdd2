// @vitest-environment jsdom
import { afterEach, describe, expect, test } from 'vitest';
import { installTestShell, removeTestShell } from '../testing/testShell';
import {
  dismissAfterCopy,
  hideScrivlet,
  pasteIntoPrevious,
  setMinimizeToTray,
  setStickyMode,
  showScrivlet,
} from './window';

const wrappers = [
  ['setStickyMode', () => setStickyMode(true), 'set_sticky_mode', { enabled: true }],
  ['dismissAfterCopy', dismissAfterCopy, 'dismiss_after_copy', {}],
  ['hideScrivlet', hideScrivlet, 'hide_scrivlet', {}],
  ['showScrivlet', showScrivlet, 'show_scrivlet', {}],
  ['setMinimizeToTray', () => setMinimizeToTray(false), 'set_minimize_to_tray', { enabled: false }],
] as const;

describe('window wrappers', () => {
  afterEach(removeTestShell);

  test.each(wrappers)('%s outside the shell resolves without a call', async (_, run) => {
    await expect(run()).resolves.toBeUndefined();
  });

  test.each(wrappers)('%s inside the shell invokes its command', async (_, run, name, args) => {
    const calls = installTestShell();
    await run();
    expect(calls).toEqual([{ name, args }]);
  });

  test.each([
    [true, true],
    [false, false],
    [null, false],
  ])('pasteIntoPrevious answers %s from the shell as %s', async (answer, pasted) => {
    const calls = installTestShell(() => answer);
    await expect(pasteIntoPrevious()).resolves.toBe(pasted);
    expect(calls).toEqual([{ name: 'window.pasteIntoPrevious', args: {} }]);
  });

  test('pasteIntoPrevious outside the shell answers undefined without a call', async () => {
    await expect(pasteIntoPrevious()).resolves.toBeUndefined();
  });

  test('a refusal from the core reaches the caller unchanged', async () => {
    installTestShell(() => {
      throw 'Unable to enable sticky note mode';
    });
    await expect(setStickyMode(true)).rejects.toBe('Unable to enable sticky note mode');
  });
});
