// The clipboard as the monitor sees it: the shell's clipboard and image services, or
// the browser's text clipboard when the interface runs without the shell.

import { OwnerReads } from './ownerReads';
import { invoke, isDesktopShell, listen } from './shell';
import type { Unlisten } from './shell';

/** Names an RGBA image the shell holds for the page until it is released. */
export type ImageHandle = number;

export interface ClipboardImageInfo {
  fingerprint: string;
  width: number;
  height: number;
}

export interface ClipboardBridge {
  readText(): Promise<string>;
  writeText(text: string): Promise<void>;
  /** Fails when the clipboard holds no image. */
  readImage(): Promise<ImageHandle>;
  writeImage(image: ImageHandle): Promise<void>;
  imageFromFile(path: string): Promise<ImageHandle>;
  fingerprint(image: ImageHandle): Promise<ClipboardImageInfo>;
  release(image: ImageHandle): Promise<void>;
  /** Calls `listener` each time another owner takes the clipboard; never outside the shell. */
  onChange(listener: () => void): Unlisten;
}

function webClipboard(): Clipboard | undefined {
  return typeof navigator === 'undefined' ? undefined : navigator.clipboard;
}

export function createClipboardBridge(): ClipboardBridge {
  const reads = new OwnerReads();
  return {
    async readText() {
      if (isDesktopShell()) return reads.readText();
      return (await webClipboard()?.readText()) ?? '';
    },
    async writeText(text) {
      if (!isDesktopShell()) return webClipboard()?.writeText(text);
      try {
        await invoke('clipboard.writeText', { text });
      } finally {
        reads.newOwner();
      }
    },
    readImage: () => reads.readImage(),
    writeImage: async (image) => {
      try {
        await invoke('clipboard.writeImage', { image });
      } finally {
        reads.newOwner();
      }
    },
    imageFromFile: (path) => invoke<ImageHandle>('image.fromFile', { path }),
    fingerprint: (image) => invoke<ClipboardImageInfo>('clipboard_image_fingerprint', { image }),
    release: async (image) => {
      await invoke('image.release', { image });
    },
    onChange: (listener) => listen('scrivlet://clipboard-changed', () => listener()),
  };
}

export const clipboardBridge = createClipboardBridge();

/** Where the web view loads a saved image from; the shell serves only its images folder. */
export function assetUrl(path: string): string {
  return `asset://localhost/${encodeURIComponent(path)}`;
}
