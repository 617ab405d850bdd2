// Hand-offs to other programs, with what a plain browser can do instead.

import { invoke, isDesktopShell } from './shell';

const TERMINAL_UNAVAILABLE = 'Terminal actions are available in the desktop app.';
const DATA_FOLDER_UNAVAILABLE = 'The data folder opens from the desktop app.';

export async function openExternalTarget(target: string, privateMode = false): Promise<void> {
  if (!isDesktopShell()) {
    window.open(target, '_blank', 'noopener,noreferrer');
    return;
  }
  await invoke('open_external_target', { target, privateMode });
}

export async function runInTerminal(command: string, allowDestructive: boolean): Promise<void> {
  // Rejects with the bare text, as the shell does, so callers handle one shape.
  if (!isDesktopShell()) return Promise.reject(TERMINAL_UNAVAILABLE);
  await invoke('run_terminal_command', { command, allowDestructive });
}

/** The saved file's path inside the shell; the bare file name when the browser downloads it. */
export async function saveTextFile(filename: string, content: string): Promise<string> {
  if (isDesktopShell()) return invoke<string>('save_local_text_file', { filename, content });
  const url = URL.createObjectURL(new Blob([content], { type: 'text/plain;charset=utf-8' }));
  const link = document.createElement('a');
  link.href = url;
  link.download = filename;
  link.click();
  URL.revokeObjectURL(url);
  return filename;
}

/** Shows the folder that holds the history and its images in the file manager. */
export async function openDataFolder(): Promise<void> {
  if (!isDesktopShell()) return Promise.reject(DATA_FOLDER_UNAVAILABLE);
  await invoke('open_data_folder');
}
