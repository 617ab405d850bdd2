// @vitest-environment jsdom
import { afterEach, describe, expect, test, vi } from 'vitest';
import { openDataFolder, openExternalTarget, runInTerminal, saveTextFile } from './system';
import { installTestShell, removeTestShell } from '../testing/testShell';

afterEach(() => {
  removeTestShell();
  vi.restoreAllMocks();
});

describe('outside the desktop shell', () => {
  test('a target opens in a new tab, unchecked, private mode ignored', async () => {
    const open = vi.spyOn(window, 'open').mockReturnValue(null);
    await openExternalTarget('ftp://example.com', true);
    expect(open).toHaveBeenCalledWith('ftp://example.com', '_blank', 'noopener,noreferrer');
  });

  test('a terminal command and the data folder are refused', async () => {
    await expect(runInTerminal('ls', false)).rejects.toBe(
      'Terminal actions are available in the desktop app.',
    );
    await expect(openDataFolder()).rejects.toBe('The data folder opens from the desktop app.');
  });

  test('a text file is downloaded through a blob link and named back', async () => {
    const blobs: Blob[] = [];
    URL.createObjectURL = vi.fn((blob: Blob) => {
      blobs.push(blob);
      return 'blob:scrivlet/1';
    });
    URL.revokeObjectURL = vi.fn();
    const click = vi.spyOn(HTMLAnchorElement.prototype, 'click').mockImplementation(function (
      this: HTMLAnchorElement,
    ) {
      expect(this.download).toBe('not a valid name.md');
      expect(this.href).toBe('blob:scrivlet/1');
    });

    await expect(saveTextFile('not a valid name.md', 'héllo')).resolves.toBe('not a valid name.md');
    expect(click).toHaveBeenCalledOnce();
    expect(URL.revokeObjectURL).toHaveBeenCalledWith('blob:scrivlet/1');
    expect(blobs[0]?.type).toBe('text/plain;charset=utf-8');
    expect(blobs[0]?.size).toBe(6);
  });
});

describe('inside the desktop shell', () => {
  test('each action is the core command with its arguments', async () => {
    const calls = installTestShell(({ name }) =>
      name === 'save_local_text_file' ? '/home/u/Downloads/scrivlet-a.txt' : null,
    );
    await openExternalTarget('https://example.com');
    await runInTerminal('rm -rf build', true);
    await openDataFolder();
    await expect(saveTextFile('scrivlet-a.txt', 'x')).resolves.toBe(
      '/home/u/Downloads/scrivlet-a.txt',
    );
    expect(calls).toEqual([
      { name: 'open_external_target', args: { target: 'https://example.com', privateMode: false } },
      { name: 'run_terminal_command', args: { command: 'rm -rf build', allowDestructive: true } },
      { name: 'open_data_folder', args: {} },
      { name: 'save_local_text_file', args: { filename: 'scrivlet-a.txt', content: 'x' } },
    ]);
  });

  test("the core's message is the failure", async () => {
    installTestShell(() => {
      throw 'Scrivlet refused an invalid terminal command';
    });
    await expect(runInTerminal(' ', false)).rejects.toBe(
      'Scrivlet refused an invalid terminal command',
    );
  });
});
