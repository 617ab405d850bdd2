// @vitest-environment jsdom
import { afterEach, describe, expect, test, vi } from 'vitest';
import { OwnerReads } from './ownerReads';
import { emitTestEvent, installTestShell, removeTestShell } from './testShell';
import type { ShellCall } from './testShell';

afterEach(removeTestShell);

const NO_IMAGE = 'The clipboard holds no image';

/** A shell holding `clipboard.text` and no image; `announces` answers clipboard.announcesChanges. */
function shell(announces: unknown, clipboard = { text: 'first' }) {
  const calls = installTestShell(({ name }: ShellCall) => {
    if (name === 'clipboard.announcesChanges') {
      if (announces instanceof Error) throw announces;
      return announces;
    }
    if (name === 'clipboard.readImage') throw NO_IMAGE;
    return clipboard.text;
  });
  const reads = () => calls.filter(({ name }) => name !== 'clipboard.announcesChanges').length;
  return { clipboard, reads };
}

async function poll(reads: OwnerReads): Promise<string> {
  await expect(reads.readImage()).rejects.toBe(NO_IMAGE);
  return reads.readText();
}

describe('clipboard reads kept per owner', () => {
  test('where every owner is announced, a poll crosses the bridge once per owner', async () => {
    const { clipboard, reads } = shell(true);
    const owner = new OwnerReads();
    for (let i = 0; i < 3; i += 1) expect(await poll(owner)).toBe('first');
    expect(reads()).toBe(2);

    clipboard.text = 'second';
    emitTestEvent('scrivlet://clipboard-changed');
    expect(await poll(owner)).toBe('second');
    expect(await poll(owner)).toBe('second');
    expect(reads()).toBe(4);

    clipboard.text = 'our own';
    owner.newOwner();
    expect(await poll(owner)).toBe('our own');
    expect(reads()).toBe(6);
  });

  test.each([
    ['says it does not', false],
    ['answers something else', null],
    ['does not know the service', new Error('Unknown command')],
  ])('where the shell %s, every read asks it', async (_, announces) => {
    const { reads } = shell(announces);
    const owner = new OwnerReads();
    for (let i = 0; i < 3; i += 1) expect(await poll(owner)).toBe('first');
    expect(reads()).toBe(6);
  });

  test('images and failed reads are asked for again', async () => {
    let image: unknown = 7;
    const calls = installTestShell(({ name }) => {
      if (name === 'clipboard.announcesChanges') return true;
      if (name === 'clipboard.readImage') return image;
      throw 'Unable to read the clipboard';
    });
    const owner = new OwnerReads();
    expect(await owner.readImage()).toBe(7);
    image = 8;
    // Each read gets a handle of its own, released after use.
    expect(await owner.readImage()).toBe(8);
    await expect(owner.readText()).rejects.toBe('Unable to read the clipboard');
    await expect(owner.readText()).rejects.toBe('Unable to read the clipboard');
    expect(calls.map(({ name }) => name)).toEqual([
      'clipboard.announcesChanges',
      'clipboard.readImage',
      'clipboard.readImage',
      'clipboard.readText',
      'clipboard.readText',
    ]);
  });

  test('an answer asked for before a change is not kept after it', async () => {
    const pending: Array<() => void> = [];
    let changed = false;
    installTestShell(({ name }) => {
      if (name === 'clipboard.announcesChanges') return true;
      if (changed) return name === 'clipboard.readText' ? 'new' : 9;
      return new Promise((resolve, reject) =>
        pending.push(name === 'clipboard.readText' ? () => resolve('old') : () => reject(NO_IMAGE)),
      );
    });
    const owner = new OwnerReads();
    const text = owner.readText();
    const image = owner.readImage().catch((error: unknown) => error);
    await vi.waitFor(() => expect(pending).toHaveLength(2));
    changed = true;
    emitTestEvent('scrivlet://clipboard-changed');
    for (const settle of pending) settle();
    expect([await text, await image]).toEqual(['old', NO_IMAGE]);
    expect([await owner.readText(), await owner.readImage()]).toEqual(['new', 9]);
  });
});
