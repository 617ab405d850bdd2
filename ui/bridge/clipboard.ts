// The clipboard as the monitor sees it: the shell's clipboard and image services, or
// the browser's text clipboard when the interface runs without the shell.

import { AnnouncedOwners } from './announcedOwners';
import { invoke, isDesktopShell, listen } from './shell';
import type { Unlisten } from './shell';

/** Names an RGBA image the shell holds for the page until it is released. */
export type ImageHandle = number;

export interface ClipboardImageInfo {
  fingerprint: string;
  width: number;
  height: number;
}

export interface WriteTextOptions {
  /** Marks the text as a password, which other clipboard managers leave out of their history. */
  secret?: boolean;
  /** Seconds after which the shell clears a secret still on the clipboard; 0 never does. */
  clearAfterSeconds?: number;
  /** Offers the text as plain text only, so that it pastes without formatting. */
  plainText?: boolean;
}

export interface ClipboardBridge {
  /** Whether a text written as a secret reads back as no text, as the shell's clipboard does. */
  readonly hidesSecrets: boolean;
  readText(): Promise<string>;
  writeText(text: string, options?: WriteTextOptions): Promise<void>;
  /** Fails when the clipboard holds no image. */
  readImage(): Promise<ImageHandle>;
  writeImage(image: ImageHandle): Promise<void>;
  imageFromFile(path: string): Promise<ImageHandle>;
  fingerprint(image: ImageHandle): Promise<ClipboardImageInfo>;
  release(image: ImageHandle): Promise<void>;
  /**
   * The application that owned the clipboard when the last read was answered; undefined
   * when the desktop does not tell. Asked right after a read, it names that read's source.
   */
  lastReadSource(): Promise<string | undefined>;
  /** Calls `listener` each time another owner takes the clipboard; never outside the shell. */
  onChange(listener: () => void): Unlisten;
  /**
   * Counts the clipboard's owners where each new one is announced, and a read of the same
   * owner is answered alike; undefined elsewhere, or after a read that might not repeat.
   */
  announcedOwner?(): number | undefined;
}

/** The shell's answer when the clipboard holds no image, which every read repeats. */
const NO_IMAGE = 'The clipboard holds no image';

function webClipboard(): Clipboard | undefined {
  return typeof navigator === 'undefined' ? undefined : navigator.clipboard;
}

export function createClipboardBridge(): ClipboardBridge {
  const owners = new AnnouncedOwners();
  const write = async (name: string, args: Record<string, unknown>): Promise<void> => {
    try {
      await invoke(name, args);
    } finally {
      owners.newOwner();
    }
  };
  return {
    get hidesSecrets() {
      return isDesktopShell();
    },
    async readText() {
      if (isDesktopShell()) return owners.read(invoke<string>('clipboard.readText'));
      return (await webClipboard()?.readText()) ?? '';
    },
    async writeText(text, options) {
      if (isDesktopShell()) await write('clipboard.writeText', { text, ...options });
      else await webClipboard()?.writeText(text);
    },
    readImage: () =>
      owners.read(invoke<ImageHandle>('clipboard.readImage'), (error) => error === NO_IMAGE),
    writeImage: (image) => write('clipboard.writeImage', { image }),
    imageFromFile: (path) => invoke<ImageHandle>('image.fromFile', { path }),
    fingerprint: (image) =>
      owners.read(invoke<ClipboardImageInfo>('clipboard_image_fingerprint', { image })),
    release: async (image) => {
      await invoke('image.release', { image });
    },
    async lastReadSource() {
      if (!isDesktopShell()) return undefined;
      const source = await invoke('clipboard.lastReadSource');
      return typeof source === 'string' && source !== '' ? source : undefined;
    },
    onChange: (listener) => listen('scrivlet://clipboard-changed', () => listener()),
    announcedOwner: () => owners.current(),
  };
}

export const clipboardBridge = createClipboardBridge();

/** Where the web view loads a saved image from; the shell serves only its images folder. */
export function assetUrl(path: string): string {
  return `asset://localhost/${encodeURIComponent(path)}`;
}
