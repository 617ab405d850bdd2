// @vitest-environment jsdom
import { afterEach, describe, expect, test, vi } from 'vitest';
import { createClipboardBridge } from './clipboard';
import { emitTestEvent, installTestShell, removeTestShell } from '../testing/testShell';

afterEach(removeTestShell);

const NO_IMAGE = 'The clipboard holds no image';

/** A shell with text on the clipboard; `announces` answers clipboard.announcesChanges. */
function shellClipboard(announces: unknown, readText: () => unknown = () => 'text') {
  installTestShell(({ name }) => {
    if (name === 'clipboard.announcesChanges') {
      if (announces instanceof Error) throw announces;
      return announces;
    }
    if (name === 'clipboard.readImage') throw NO_IMAGE;
    return name === 'clipboard.readText' ? readText() : null;
  });
  return createClipboardBridge();
}

async function trusted(clipboard: { announcedOwner?(): number | undefined }) {
  clipboard.announcedOwner?.();
  await vi.waitFor(() => expect(clipboard.announcedOwner?.()).toBeDefined());
  return clipboard.announcedOwner?.();
}

describe('announced owners', () => {
  test('are counted by announcement and by our own writes', async () => {
    const clipboard = shellClipboard(true);
    const first = (await trusted(clipboard)) ?? NaN;
    emitTestEvent('scrivlet://clipboard-changed');
    expect(clipboard.announcedOwner?.()).toBe(first + 1);
    await clipboard.writeText('own');
    await clipboard.writeImage(3);
    expect(clipboard.announcedOwner?.()).toBe(first + 3);
    // No image is an answer every read repeats.
    await expect(clipboard.readImage()).rejects.toBe(NO_IMAGE);
    expect(clipboard.announcedOwner?.()).toBe(first + 3);
  });

  // The first row shows that the wait is long enough to see the answer taken.
  test.each([
    ['says it announces every owner', true, true],
    ['says it does not announce every owner', false, false],
    ['answers something else', null, false],
    ['does not know the service', new Error('Unknown command'), false],
  ])('are known only where the shell %s', async (_, announces, known) => {
    const clipboard = shellClipboard(announces);
    clipboard.announcedOwner?.();
    await new Promise((resolve) => setTimeout(resolve, 10));
    emitTestEvent('scrivlet://clipboard-changed');
    expect(clipboard.announcedOwner?.() !== undefined).toBe(known);
  });

  test('are not known after a failed read until the next owner', async () => {
    let fail = false;
    const clipboard = shellClipboard(true, () => {
      if (fail) throw 'Unable to read the clipboard';
      return 'text';
    });
    await trusted(clipboard);
    fail = true;
    await expect(clipboard.readText()).rejects.toBe('Unable to read the clipboard');
    expect(clipboard.announcedOwner?.()).toBeUndefined();
    fail = false;
    emitTestEvent('scrivlet://clipboard-changed');
    expect(clipboard.announcedOwner?.()).toBeDefined();
  });

  test('a read of an owner gone since fails without effect on the new one', async () => {
    let answer: (error: unknown) => void = () => undefined;
    const clipboard = shellClipboard(true, () => new Promise((_, reject) => (answer = reject)));
    await trusted(clipboard);
    const read = clipboard.readText().catch((error: unknown) => error);
    emitTestEvent('scrivlet://clipboard-changed');
    const owner = clipboard.announcedOwner?.();
    answer('Unable to read the clipboard');
    await read;
    expect(clipboard.announcedOwner?.()).toBe(owner);
  });
});
