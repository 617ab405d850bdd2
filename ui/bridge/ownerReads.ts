// The shell answers a clipboard read again from the last one until the clipboard gets a
// new owner, and announces each new owner to the page. Where it says it announces every
// one, its answers are kept on this side too, so that an idle poll stays in the page.

import type { ImageHandle } from './clipboard';
import { invoke, listen } from './shell';

/** The shell's answer when the clipboard holds no image: as final for an owner as a text. */
const NO_IMAGE = 'The clipboard holds no image';

export class OwnerReads {
  // Counts the owners announced, so that an answer asked for before a change is not kept.
  private owner = 0;
  // Asked for under the current owner; shared with the reads that come while it is in flight.
  private text: Promise<string> | undefined;
  private noImageOwner: number | undefined;
  private announces: Promise<boolean> | undefined;

  async readText(): Promise<string> {
    if (!(await this.watch())) return invoke<string>('clipboard.readText');
    if (this.text !== undefined) return this.text;
    const answer = invoke<string>('clipboard.readText');
    this.text = answer;
    // A read that failed, from an owner too slow to answer, is asked for again.
    answer.catch(() => {
      if (this.text === answer) this.text = undefined;
    });
    return answer;
  }

  /** Each image read gets a handle of its own, so only the absence of an image is kept. */
  async readImage(): Promise<ImageHandle> {
    if (!(await this.watch())) return invoke<ImageHandle>('clipboard.readImage');
    if (this.noImageOwner === this.owner) throw NO_IMAGE;
    const owner = this.owner;
    try {
      return await invoke<ImageHandle>('clipboard.readImage');
    } catch (error) {
      if (error === NO_IMAGE) this.noImageOwner = owner;
      throw error;
    }
  }

  /** The clipboard has a new owner; called for the page's own writes as well. */
  newOwner(): void {
    this.owner += 1;
    this.text = undefined;
  }

  private watch(): Promise<boolean> {
    this.announces ??= this.subscribe();
    return this.announces;
  }

  private subscribe(): Promise<boolean> {
    listen('scrivlet://clipboard-changed', () => this.newOwner());
    return invoke('clipboard.announcesChanges').then(
      (announces) => announces === true,
      () => false,
    );
  }
}
