// Feeds the history by polling the clipboard, and is the interface's only way to
// write to it, so that its own writes are recognised and not captured again.

import { clipboardBridge, isDesktopShell } from '../bridge';
import type { ClipboardBridge, ClipboardImageInfo, ImageHandle, WriteTextOptions } from '../bridge';
import { fitsContentLimit } from './clip';

export const POLL_INTERVAL_MS = 900;

/** A clipboard image and its fingerprint; the handle is valid until the callback ends. */
export interface ImageCapture extends ClipboardImageInfo {
  image: ImageHandle;
}

/** `sourceApplication` names the application the copy came from, when the desktop tells. */
export type TextCallback = (text: string, sourceApplication?: string) => Promise<void>;
export type ImageCallback = (capture: ImageCapture, sourceApplication?: string) => Promise<void>;
export type StopMonitor = () => void;

interface MonitorRun {
  running: boolean;
  busy: boolean;
  lastText: string;
  lastImage: string;
  // The owner a poll left nothing to do for; no poll reads it again.
  settledOwner: number | undefined;
}

export class ClipboardMonitor {
  // Outlive each run: a write made while paused is still recognised by the next run.
  private ownText: string | undefined;
  private ownImage: string | undefined;

  constructor(
    private readonly clipboard: ClipboardBridge = clipboardBridge,
    private readonly readsImages: boolean = isDesktopShell(),
  ) {}

  /**
   * Polls at once, then whenever the clipboard announces a change and every 900 ms
   * in case an announcement is missed, until the returned function is called. Where the
   * clipboard counts its owners, a poll that left nothing to do waits for the next one.
   */
  start(onText: TextCallback, onImage?: ImageCallback): StopMonitor {
    const run: MonitorRun = {
      running: true,
      busy: false,
      lastText: '',
      lastImage: '',
      settledOwner: undefined,
    };
    const poll = async (): Promise<void> => {
      // A tick that falls due during a poll is dropped, not queued.
      if (!run.running || run.busy) return;
      // Until the next announcement a poll would read the same and do nothing again; idle,
      // the tick then costs no work at all.
      const owner = this.clipboard.announcedOwner?.();
      if (owner !== undefined && owner === run.settledOwner) return;
      run.busy = true;
      try {
        const imageEndedPoll =
          this.readsImages && onImage !== undefined && (await this.imageStep(run, onImage));
        const settled = imageEndedPoll || (await this.textStep(run, onText));
        if (settled && owner !== undefined && owner === this.clipboard.announcedOwner?.())
          run.settledOwner = owner;
      } finally {
        run.busy = false;
      }
    };
    void poll();
    const timer = setInterval(() => void poll(), POLL_INTERVAL_MS);
    const unlisten = this.clipboard.onChange(() => {
      run.settledOwner = undefined;
      void poll();
    });
    return () => {
      run.running = false;
      clearInterval(timer);
      unlisten();
    };
  }

  async write(text: string, options?: WriteTextOptions): Promise<void> {
    // A hidden secret is never read, so it is never captured either; waiting to recognise it
    // would instead pass over the same text copied later in another program.
    this.ownText = options?.secret === true && this.clipboard.hidesSecrets ? undefined : text;
    await this.clipboard.writeText(text, options);
  }

  async writeImagePath(path: string): Promise<void> {
    const image = await this.clipboard.imageFromFile(path);
    try {
      this.ownImage = (await this.clipboard.fingerprint(image)).fingerprint;
      await this.clipboard.writeImage(image);
    } finally {
      await this.release(image);
    }
  }

  /** Whether the image settled this poll; false sends it on to the text. */
  private async imageStep(run: MonitorRun, onImage: ImageCallback): Promise<boolean> {
    let image: ImageHandle;
    try {
      image = await this.clipboard.readImage();
    } catch {
      return false;
    }
    try {
      const info = await this.clipboard.fingerprint(image);
      if (info.fingerprint === this.ownImage) {
        run.lastImage = info.fingerprint;
        this.ownImage = undefined;
        return true;
      }
      if (info.fingerprint === run.lastImage) return true;
      // Remembered before delivery: an image that fails is not offered again.
      run.lastImage = info.fingerprint;
      await onImage({ ...info, image }, await this.sourceOfLastRead());
      return true;
    } catch {
      return false;
    } finally {
      await this.release(image);
    }
  }

  /** Whether the text left nothing for the next poll to do. */
  private async textStep(run: MonitorRun, onText: TextCallback): Promise<boolean> {
    let text: string;
    try {
      text = await this.clipboard.readText();
    } catch {
      // The next poll reads again.
      return false;
    }
    if (text === '') return true;
    if (text === this.ownText) {
      run.lastText = text;
      this.ownText = undefined;
      return true;
    }
    if (text === run.lastText) return true;
    try {
      await onText(text, await this.sourceOfLastRead());
    } catch {
      // A failed text is offered again, but storage never holds one over its limit:
      // reading its megabytes again at every poll would only fail again.
      return !fitsContentLimit(text);
    }
    // Only a delivered text counts as seen.
    run.lastText = text;
    return true;
  }

  /** Asked right after the read, before any other: the shell answers for that read. */
  private async sourceOfLastRead(): Promise<string | undefined> {
    return this.clipboard.lastReadSource().catch(() => undefined);
  }

  private async release(image: ImageHandle): Promise<void> {
    await this.clipboard.release(image).catch(() => undefined);
  }
}
