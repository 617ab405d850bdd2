// What the history store asks of the desktop shell besides the clipboard.

import {
  clipboardBridge,
  dismissAfterCopy,
  invoke,
  pasteIntoPrevious,
  setMinimizeToTray,
} from '../bridge';
import type { ImageHandle } from '../bridge';

export interface ShellAccess {
  /** Stores a captured image under the clip's id; resolves with the file's path. */
  saveImage(id: string, image: ImageHandle): Promise<string>;
  /** Stores a copy of an image file under another clip's id. */
  copyImageFile(path: string, id: string): Promise<string>;
  /** Hides the window after a copy; does nothing outside the shell. */
  dismissAfterCopy(): Promise<void>;
  /**
   * Pastes into the application the focus went back to; false when no keystroke could be
   * sent there, undefined outside the shell.
   */
  pasteIntoPrevious(): Promise<boolean | undefined>;
  /** Whether closing the window keeps Scrivlet in the tray or quits; nothing outside the shell. */
  setMinimizeToTray(enabled: boolean): Promise<void>;
}

function saveImage(id: string, image: ImageHandle): Promise<string> {
  return invoke<string>('clipboard_image_save', { id, image });
}

export const desktopShellAccess: ShellAccess = {
  saveImage,
  async copyImageFile(path, id) {
    const image = await clipboardBridge.imageFromFile(path);
    try {
      return await saveImage(id, image);
    } finally {
      await clipboardBridge.release(image).catch(() => undefined);
    }
  },
  dismissAfterCopy,
  pasteIntoPrevious,
  setMinimizeToTray,
};
