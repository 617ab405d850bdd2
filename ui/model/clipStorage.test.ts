// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, test } from 'vitest';
import { installTestShell, removeTestShell } from '../testing/testShell';
import type { Clip } from './clip';
import { buildClip } from './clip';
import {
  createClipStorage,
  createDesktopClipStorage,
  createStandaloneClipStorage,
} from './clipStorage';

const KEY = 'scrivlet:clips:v1';

function clipAt(text: string, minute: number): Clip {
  const at = `2024-05-01T09:${String(minute).padStart(2, '0')}:00.000Z`;
  return { ...buildClip(text, { sensitiveDetection: true }), lastCopiedAt: at };
}

beforeEach(() => localStorage.clear());

describe('standalone back-end', () => {
  test('nothing stored lists as empty; clear removes the key', async () => {
    const storage = createStandaloneClipStorage();
    expect(await storage.list()).toEqual([]);
    await storage.upsert(clipAt('a', 1));
    await storage.clear();
    expect(localStorage.getItem(KEY)).toBeNull();
    expect(await storage.list()).toEqual([]);
  });

  test('upsert replaces a record with the same id and keeps newest first', async () => {
    const storage = createStandaloneClipStorage();
    const first = clipAt('a', 1);
    await storage.upsert(first);
    await storage.upsert(clipAt('b', 2));
    await storage.upsert({ ...first, lastCopiedAt: '2024-05-01T09:03:00.000Z' });
    expect((await storage.list()).map((clip) => clip.rawContent)).toEqual(['a', 'b']);
  });

  test('ten upserts started together are all stored', async () => {
    const storage = createStandaloneClipStorage();
    const clips = Array.from({ length: 10 }, (_, index) => clipAt(`clip ${index}`, index));
    await Promise.all(clips.map((clip) => storage.upsert(clip)));
    await storage.removePermanently(clips[3]?.id ?? '');
    expect(await storage.list()).toHaveLength(9);
  });

  test.each([
    ['text that is not JSON', '[{"id":'],
    ['a value that is not a list', '{"id": "a"}'],
  ])('%s reads as empty, and the next upsert replaces it', async (_, stored) => {
    localStorage.setItem(KEY, stored);
    const storage = createStandaloneClipStorage();
    expect(await storage.list()).toEqual([]);
    await storage.upsert(clipAt('new', 1));
    expect(await storage.list()).toHaveLength(1);
  });

  test('old records are listed with defaults for missing fields and kept on rewrite', async () => {
    const old = {
      id: 'old',
      rawContent: 'from a backup',
      lastCopiedAt: '2020-01-01T00:00:00.000Z',
    };
    localStorage.setItem(KEY, JSON.stringify([old, null, { title: 'no id' }]));
    const storage = createStandaloneClipStorage();
    expect(await storage.list()).toEqual([
      expect.objectContaining({
        id: 'old',
        title: 'from a backup',
        contentType: 'text',
        tags: [],
        copyCount: 1,
        createdAt: old.lastCopiedAt,
      }),
    ]);
    await storage.upsert(clipAt('new', 1));
    expect(JSON.parse(localStorage.getItem(KEY) ?? '')).toHaveLength(4);
  });

  test('without local storage lists as empty and refuses writes', async () => {
    const storage = createStandaloneClipStorage(null);
    expect(await storage.list()).toEqual([]);
    await expect(storage.upsert(clipAt('a', 1))).rejects.toThrow();
  });
});

describe('desktop back-end', () => {
  afterEach(removeTestShell);

  test('each operation is its clip command; nulls from the core become absent fields', async () => {
    const clip = clipAt('a', 1);
    const calls = installTestShell(({ name }) =>
      name === 'clips_list'
        ? [{ ...clip, deletedAt: null, imagePath: null, isSnippet: false }]
        : null,
    );
    const storage = createClipStorage();
    const [listed] = await storage.list();
    expect(listed).toEqual({ ...clip, isSnippet: false });
    await storage.upsert(clip);
    await storage.removePermanently('x');
    await storage.clear();
    expect(calls.map(({ name, args }) => [name, args])).toEqual([
      ['clips_list', {}],
      ['clips_upsert', { clip }],
      ['clips_remove_permanently', { id: 'x' }],
      ['clips_clear', {}],
    ]);
  });

  test("a failing command rejects with the core's message", async () => {
    installTestShell(() => {
      throw 'Clipboard entry has invalid tags';
    });
    await expect(createDesktopClipStorage().upsert(clipAt('a', 1))).rejects.toBe(
      'Clipboard entry has invalid tags',
    );
  });
});
