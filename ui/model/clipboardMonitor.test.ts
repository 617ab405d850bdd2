import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { ClipboardMonitor } from './clipboardMonitor';
import type { ImageCapture, StopMonitor } from './clipboardMonitor';
import { FakeClipboard } from '../testing/fakeClipboard';

let clipboard: FakeClipboard;
let monitor: ClipboardMonitor;
let texts: string[];
let images: string[];
let stop: StopMonitor | undefined;

const onText = async (text: string) => {
  texts.push(text);
};
const onImage = async (capture: ImageCapture) => {
  images.push(capture.fingerprint);
};
const poll = () => vi.advanceTimersByTimeAsync(900);

/** Delivers every text at once but `held`, which waits for `finish`. */
function slowDelivery(held: string) {
  let release: () => void = () => undefined;
  const slow = (text: string) => {
    texts.push(text);
    return text === held ? new Promise<void>((resolve) => (release = resolve)) : Promise.resolve();
  };
  return { slow, finish: () => release() };
}

async function startMonitor(text = onText, image = onImage): Promise<void> {
  stop = monitor.start(text, image);
  await vi.advanceTimersByTimeAsync(0);
}

beforeEach(() => {
  vi.useFakeTimers();
  clipboard = new FakeClipboard();
  monitor = new ClipboardMonitor(clipboard, true);
  texts = [];
  images = [];
});
afterEach(() => {
  stop?.();
  vi.useRealTimers();
});

describe('text', () => {
  test('copying A, B, A delivers all three; an unchanged clipboard delivers once', async () => {
    clipboard.copyText('A');
    await startMonitor();
    await poll();
    for (const text of ['B', 'A', 'A']) {
      clipboard.copyText(text);
      await poll();
    }
    expect(texts).toEqual(['A', 'B', 'A']);
  });

  test('its own write is not delivered, nor a later copy of the same text', async () => {
    await startMonitor();
    await monitor.write('X');
    await poll();
    clipboard.copyText('X');
    await poll();
    expect(texts).toEqual([]);
  });

  test('a copy between its write and the poll is delivered; the write stays own', async () => {
    await startMonitor();
    await monitor.write('X');
    clipboard.copyText('Y');
    await poll();
    clipboard.copyText('X');
    await poll();
    clipboard.copyText('Z');
    await poll();
    clipboard.copyText('X');
    await poll();
    expect(texts).toEqual(['Y', 'Z', 'X']);
  });

  test.each([
    ['hides it', true, ['X']],
    ['reads it back', false, []],
  ])(
    'after its own secret, where the clipboard %s, a later copy of that text elsewhere is delivered as fitting',
    async (_, hides, delivered) => {
      clipboard.hidesSecrets = hides;
      await startMonitor();
      await monitor.write('X', { secret: true, clearAfterSeconds: 0 });
      await poll();
      clipboard.copyText('X');
      await poll();
      expect(texts).toEqual(delivered);
    },
  );

  test('a failed write is still recognised as own, and own writes outlive a stop', async () => {
    clipboard.failWrites = true;
    await expect(monitor.write('X')).rejects.toThrow();
    clipboard.failWrites = false;
    clipboard.copyText('X');
    await startMonitor();
    expect(texts).toEqual([]);
  });

  test('a failed delivery is offered again at the next poll', async () => {
    let failures = 2;
    const flaky = async (text: string) => {
      if (failures-- > 0) throw new Error('storage refused');
      texts.push(text);
    };
    clipboard.copyText('A');
    await startMonitor(flaky);
    await poll();
    await poll();
    await poll();
    expect(texts).toEqual(['A']);
  });

  test('the empty text is never delivered, blanks are', async () => {
    await startMonitor();
    clipboard.copyText('  ');
    await poll();
    expect(texts).toEqual(['  ']);
  });
});

describe('images', () => {
  test('an image hides the text beside it until it is gone', async () => {
    clipboard.text = 'caption';
    clipboard.image = 'img-1';
    await startMonitor();
    await poll();
    expect(images).toEqual(['img-1']);
    expect(texts).toEqual([]);
    clipboard.image = undefined;
    await poll();
    expect(texts).toEqual(['caption']);
    expect(clipboard.handles.size).toBe(0);
  });

  test('an image put back from a file is its own write', async () => {
    clipboard.files.set('/images/a.png', 'img-a');
    await startMonitor();
    await monitor.writeImagePath('/images/a.png');
    await poll();
    expect(images).toEqual([]);
    expect(clipboard.handles.size).toBe(0);
  });

  test('a failed image is not offered again and lets the text through', async () => {
    const failing = async (capture: ImageCapture) => {
      images.push(capture.fingerprint);
      throw new Error('save failed');
    };
    clipboard.text = 'caption';
    clipboard.image = 'img-1';
    await startMonitor(onText, failing);
    await poll();
    expect(images).toEqual(['img-1']);
    expect(texts).toEqual(['caption']);
  });

  test('without image support only text is read', async () => {
    monitor = new ClipboardMonitor(clipboard, false);
    clipboard.text = 'caption';
    clipboard.image = 'img-1';
    await startMonitor();
    expect(texts).toEqual(['caption']);
    expect(images).toEqual([]);
  });
});

describe('polling', () => {
  test('ticks during a slow delivery are dropped, never run alongside it', async () => {
    let finish: () => void = () => undefined;
    let calls = 0;
    const slow = (text: string) => {
      calls += 1;
      texts.push(text);
      return new Promise<void>((resolve) => (finish = resolve));
    };
    clipboard.copyText('A');
    await startMonitor(slow);
    clipboard.copyText('B');
    await poll();
    await poll();
    expect(calls).toBe(1);
    finish();
    await poll();
    expect(texts).toEqual(['A', 'B']);
  });

  test('an announced change is read at once; one during a slow delivery is dropped', async () => {
    const { slow, finish } = slowDelivery('B');
    await startMonitor(slow);
    for (const text of ['A', 'B', 'C']) {
      clipboard.copyText(text);
      clipboard.announceChange();
      await vi.advanceTimersByTimeAsync(0);
    }
    expect(texts).toEqual(['A', 'B']);
    finish();
    await poll();
    expect(texts).toEqual(['A', 'B', 'C']);
  });

  test('a stopped monitor reads no more, announced or not', async () => {
    await startMonitor();
    stop?.();
    clipboard.copyText('late');
    clipboard.announceChange();
    await poll();
    expect(texts).toEqual([]);
  });
});

describe('where every new owner is announced', () => {
  beforeEach(() => {
    clipboard.announcesOwners = true;
  });

  const copy = (text: string) => {
    clipboard.copyText(text);
    clipboard.announceChange();
  };

  test('a poll that left nothing to do is not repeated until the next owner', async () => {
    copy('A');
    await startMonitor();
    const reads = clipboard.reads;
    await poll();
    await poll();
    expect(clipboard.reads).toBe(reads);

    copy('B');
    await poll();
    await monitor.write('own');
    await poll();
    const settled = clipboard.reads;
    await poll();
    expect(clipboard.reads).toBe(settled);
    expect(texts).toEqual(['A', 'B']);
  });

  test('an announced change during a poll is read by the next tick', async () => {
    const { slow, finish } = slowDelivery('A');
    copy('A');
    await startMonitor(slow);
    copy('B');
    finish();
    await poll();
    expect(texts).toEqual(['A', 'B']);
  });

  test('a failed delivery or read is tried again at every poll', async () => {
    let fail = true;
    copy('A');
    await startMonitor(async (text) => {
      if (fail) throw new Error('not stored');
      texts.push(text);
    });
    await poll();
    fail = false;
    await poll();
    expect(texts).toEqual(['A']);

    clipboard.failTextReads = true;
    copy('B');
    await poll();
    clipboard.failTextReads = false;
    await poll();
    expect(texts).toEqual(['A', 'B']);
  });

  test('a text over the storage limit is offered once per owner, not at every poll', async () => {
    const huge = 'x'.repeat(5_000_001);
    copy(huge);
    await startMonitor(async (text) => {
      texts.push(text.slice(0, 1));
      throw new Error('Clipboard entry is too large or invalid');
    });
    const reads = clipboard.reads;
    await poll();
    await poll();
    expect(clipboard.reads).toBe(reads);

    copy(huge);
    await poll();
    expect(texts).toEqual(['x', 'x']);
  });
});
