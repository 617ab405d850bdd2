// The shell announces each new owner of the clipboard, where it can see them all, and
// answers alike every read of the same owner. Counting the announcements lets the monitor
// tell that a poll would only read again what the last one read.

import { invoke, listen } from './shell';

export class AnnouncedOwners {
  private count = 0;
  private watching = false;
  private announces = false;
  // A read that failed might succeed if asked again: this owner's answers are not known.
  private unsure = false;

  /** Counts the owners so far, or undefined where they are not all announced. */
  current(): number | undefined {
    this.watch();
    return this.announces && !this.unsure ? this.count : undefined;
  }

  /** The clipboard has a new owner; called for the page's own writes as well. */
  newOwner(): void {
    this.count += 1;
    this.unsure = false;
  }

  /** Passes on a read's answer; `final` tells the failures that a new read would repeat. */
  async read<T>(answer: Promise<T>, final: (error: unknown) => boolean = () => false): Promise<T> {
    const owner = this.count;
    try {
      return await answer;
    } catch (error) {
      if (owner === this.count && !final(error)) this.unsure = true;
      throw error;
    }
  }

  private watch(): void {
    if (this.watching) return;
    this.watching = true;
    listen('scrivlet://clipboard-changed', () => this.newOwner());
    invoke('clipboard.announcesChanges').then(
      (announces) => (this.announces = announces === true),
      () => undefined,
    );
  }
}
