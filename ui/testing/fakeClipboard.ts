// Test helper: a clipboard held in memory, with images named by their fingerprint.

import type {
  ClipboardBridge,
  ClipboardImageInfo,
  ImageHandle,
  Unlisten,
  WriteTextOptions,
} from '../bridge';

export class FakeClipboard implements ClipboardBridge {
  text = '';
  /** Fingerprint of the image on the clipboard, if any. */
  image: string | undefined;
  /** Saved image files: path → fingerprint. */
  readonly files = new Map<string, string>();
  /** Handles not yet released: handle → fingerprint. */
  readonly handles = new Map<ImageHandle, string>();
  /** What the last text write asked for besides its text. */
  writeOptions: WriteTextOptions | undefined;
  /** The application that copied what the clipboard holds, as the shell names it. */
  source: string | undefined;
  failWrites = false;
  /** Whether a secret reads back as no text, as in the shell. */
  hidesSecrets = false;
  failTextReads = false;
  /** Whether announcedOwner counts owners, as the shell's bridge does where it sees them. */
  announcesOwners = false;
  reads = 0;
  private owners = 0;
  private nextHandle = 1;
  private readonly changeListeners = new Set<() => void>();

  /** What another application's copy does. */
  copyText(text: string, source?: string): void {
    this.text = text;
    this.image = undefined;
    this.source = source;
  }

  /** What the shell's clipboard-changed event does. */
  announceChange(): void {
    this.owners += 1;
    for (const listener of [...this.changeListeners]) listener();
  }

  onChange(listener: () => void): Unlisten {
    this.changeListeners.add(listener);
    return () => this.changeListeners.delete(listener);
  }

  announcedOwner(): number | undefined {
    return this.announcesOwners ? this.owners : undefined;
  }

  async readText(): Promise<string> {
    this.reads += 1;
    if (this.failTextReads) throw new Error('Unable to read the clipboard');
    return this.text;
  }

  async writeText(text: string, options?: WriteTextOptions): Promise<void> {
    this.owners += 1;
    if (this.failWrites) throw new Error('clipboard refused');
    this.copyText(options?.secret === true && this.hidesSecrets ? '' : text);
    this.writeOptions = options;
  }

  async readImage(): Promise<ImageHandle> {
    this.reads += 1;
    if (this.image === undefined) throw new Error('no image on the clipboard');
    return this.hold(this.image);
  }

  async writeImage(image: ImageHandle): Promise<void> {
    this.owners += 1;
    if (this.failWrites) throw new Error('clipboard refused');
    this.image = this.handles.get(image);
    this.source = undefined;
  }

  async imageFromFile(path: string): Promise<ImageHandle> {
    const fingerprint = this.files.get(path);
    if (fingerprint === undefined) throw new Error('no such image file');
    return this.hold(fingerprint);
  }

  async fingerprint(image: ImageHandle): Promise<ClipboardImageInfo> {
    const fingerprint = this.handles.get(image);
    if (fingerprint === undefined) throw new Error('unknown image handle');
    return { fingerprint, width: 4, height: 3 };
  }

  async release(image: ImageHandle): Promise<void> {
    this.handles.delete(image);
  }

  async lastReadSource(): Promise<string | undefined> {
    return this.source;
  }

  private hold(fingerprint: string): ImageHandle {
    const handle = this.nextHandle++;
    this.handles.set(handle, fingerprint);
    return handle;
  }
}
