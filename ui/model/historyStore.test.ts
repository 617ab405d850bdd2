// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import type { Clip } from './clip';
import { failingUpserts, minutesAgo, NOW, setUpHistory, storedClip } from '../testing/testHistory';
import { PASTE_BY_HAND } from './historyStore';

beforeEach(() => {
  vi.useFakeTimers({ now: NOW });
});
afterEach(() => {
  vi.useRealTimers();
});

const texts = (clips: readonly Clip[]) => clips.map((clip) => clip.rawContent);

describe('recording captured text', () => {
  test('the same text twice is one clip, bumped to the top; a trailing blank is another', async () => {
    const { state } = setUpHistory({ stored: [storedClip({ rawContent: 'older' })] });
    await state().initialize();
    await state().ingestText('hello');
    vi.advanceTimersByTime(1000);
    await state().ingestText('other');
    vi.advanceTimersByTime(1000);
    await state().ingestText('hello');
    await state().ingestText('hello ');
    expect(texts(state().clips)).toEqual(['hello ', 'hello', 'other', 'older']);
    expect(state().clips[1]?.copyCount).toBe(2);
  });

  test('text equal to a trashed clip or a snippet makes a new clip and leaves them alone', async () => {
    const trashed = storedClip({ rawContent: 'a', deletedAt: minutesAgo(5) });
    const snippet = storedClip({ rawContent: 'b', isSnippet: true });
    const { state } = setUpHistory({ stored: [trashed, snippet] });
    await state().initialize();
    await state().ingestText('a');
    await state().ingestText('b');
    expect(state().clips).toHaveLength(4);
    expect(state().clips).toContainEqual(trashed);
    expect(state().clips).toContainEqual(snippet);
  });

  test('blank text, paused monitoring and excluded applications record nothing', async () => {
    const { state, storage } = setUpHistory({ settings: { excludedApplications: ['Vault'] } });
    await state().initialize();
    await state().ingestText(' \n\t\u00a0');
    await state().ingestText('secret', 'VAULT');
    state().setMonitoring(false);
    await state().ingestText('while paused');
    expect(state().clips).toEqual([]);
    expect(await storage.list()).toEqual([]);
  });

  test('a text storage cannot hold is refused with its message, and nothing is stored', async () => {
    const { state, storage } = setUpHistory();
    await state().initialize();
    await expect(state().ingestText('é'.repeat(2_500_001))).rejects.toThrow(
      'Clipboard entry is too large or invalid',
    );
    expect(state().clips).toEqual([]);
    expect(await storage.list()).toEqual([]);
  });
});

describe('pruning at maxClips 25', () => {
  const kept = [
    storedClip({ rawContent: 'favourite', isFavorite: true, lastCopiedAt: minutesAgo(900) }),
    storedClip({ rawContent: 'snippet', isSnippet: true, lastCopiedAt: minutesAgo(901) }),
    storedClip({ rawContent: 'note', sourceApplication: 'Note', lastCopiedAt: minutesAgo(902) }),
    storedClip({
      rawContent: 'mobile',
      sourceApplication: 'Mobile note',
      lastCopiedAt: minutesAgo(903),
    }),
  ];
  const dailyNote = storedClip({
    rawContent: 'daily',
    sourceApplication: 'Daily note',
    lastCopiedAt: minutesAgo(800),
  });
  const ordinary = Array.from({ length: 24 }, (_, index) =>
    storedClip({ rawContent: `clip ${index}`, lastCopiedAt: minutesAgo(index + 1) }),
  );

  test('a 26th clip trashes the oldest counted one, a daily note included', async () => {
    const { state, storage } = setUpHistory({
      settings: { maxClips: 25 },
      stored: [...kept, dailyNote, ...ordinary],
    });
    await state().initialize();
    await state().ingestText('new');
    const trashed = state().clips.filter((clip) => clip.deletedAt !== undefined);
    expect(texts(trashed)).toEqual(['daily']);
    expect((await storage.list()).find((clip) => clip.id === dailyNote.id)?.deletedAt).toBe(
      new Date(NOW).toISOString(),
    );
  });

  test('a bump never prunes, even over the limit', async () => {
    const extra = storedClip({ rawContent: 'extra', lastCopiedAt: minutesAgo(30) });
    const { state } = setUpHistory({
      settings: { maxClips: 25 },
      stored: [dailyNote, extra, ...ordinary],
    });
    await state().initialize();
    await state().ingestText('clip 5');
    expect(state().clips.some((clip) => clip.deletedAt !== undefined)).toBe(false);
  });

  test('when pruning fails the stored new clip stays listed and is not stored twice', async () => {
    const { state, storage } = setUpHistory({
      settings: { maxClips: 25 },
      stored: [dailyNote, ...ordinary],
      wrapStorage: failingUpserts((clip) => clip.deletedAt !== undefined),
    });
    await state().initialize();
    await expect(state().ingestText('new')).rejects.toThrow('disk full');
    await state()
      .ingestText('new')
      .catch(() => undefined);
    expect((await storage.list()).filter((clip) => clip.rawContent === 'new')).toHaveLength(1);
    expect(state().clips[0]?.rawContent).toBe('new');
  });
});

describe('start-up and purges', () => {
  const image = (fields: Partial<Clip>) =>
    storedClip({
      rawContent: 'Copied image',
      contentType: 'image',
      imagePath: '/i.png',
      ...fields,
    });

  test('expired clips are removed, a favourite stays, old images go', async () => {
    const stored = [
      storedClip({ rawContent: 'expired', expiresAt: minutesAgo(1) }),
      storedClip({ rawContent: 'favourite', isFavorite: true, expiresAt: minutesAgo(1) }),
      storedClip({ rawContent: 'fresh', expiresAt: minutesAgo(-1) }),
      image({ normalizedContent: 'old', lastCopiedAt: minutesAgo(8 * 24 * 60), isFavorite: true }),
      image({ normalizedContent: 'new', lastCopiedAt: minutesAgo(60) }),
    ];
    const { state, storage } = setUpHistory({ stored });
    await state().initialize();
    const left = ['favourite', 'fresh', 'Copied image'];
    expect(texts(state().clips).sort()).toEqual(left.sort());
    expect(texts(await storage.list()).sort()).toEqual(left.sort());
    expect(state()).toMatchObject({ isReady: true, isMonitoring: true });
  });

  test('asked again, the store loads once and keeps what came in since', async () => {
    let lists = 0;
    const { state } = setUpHistory({
      stored: [storedClip({ rawContent: 'older' })],
      wrapStorage: (storage) => ({ ...storage, list: () => (lists++, storage.list()) }),
    });
    await Promise.all([state().initialize(), state().initialize()]);
    await state().ingestText('new');
    await state().initialize();
    expect(texts(state().clips)).toEqual(['new', 'older']);
    expect(lists).toBe(1);
  });

  test('an image turning eight days old goes at the next purge tick', async () => {
    const { state } = setUpHistory({
      stored: [image({ lastCopiedAt: minutesAgo(7 * 24 * 60 - 1) })],
    });
    await state().initialize();
    expect(state().clips).toHaveLength(1);
    await vi.advanceTimersByTimeAsync(60_000);
    expect(state().clips).toEqual([]);
  });

  test('once the core has purged expired clips, dropping them leaves favourites', async () => {
    const stored = [
      storedClip({ rawContent: 'code', expiresAt: minutesAgo(-1) }),
      storedClip({ rawContent: 'favourite', isFavorite: true, expiresAt: minutesAgo(-1) }),
      storedClip({ rawContent: 'later', expiresAt: minutesAgo(-5) }),
    ];
    const { state } = setUpHistory({ stored });
    await state().initialize();
    vi.advanceTimersByTime(60_000);
    state().dropExpiredClips();
    expect(texts(state().clips).sort()).toEqual(['favourite', 'later']);
  });

  test('corrupt stored clips load as an empty history; old records load with defaults', async () => {
    const { state } = setUpHistory();
    localStorage.setItem('scrivlet:clips:v1', '{oops');
    await state().initialize();
    expect(state()).toMatchObject({ clips: [], isReady: true });
    expect(state().error).toBeUndefined();

    const old = setUpHistory();
    localStorage.setItem('scrivlet:clips:v1', JSON.stringify([{ id: 'a', rawContent: 'x' }]));
    await old.state().initialize();
    await old.state().ingestText('x');
    expect(old.state().clips[0]).toMatchObject({ id: 'a', copyCount: 2, tags: [] });
  });

  test('a failing load shows the start-up error and starts nothing', async () => {
    const { state, clipboard } = setUpHistory({
      settings: { startMonitoring: true },
      wrapStorage: (storage) => ({ ...storage, list: () => Promise.reject(new Error('locked')) }),
    });
    clipboard.copyText('on the clipboard');
    await state().initialize();
    await vi.advanceTimersByTimeAsync(2000);
    expect(state()).toMatchObject({
      clips: [],
      isReady: true,
      isMonitoring: true,
      error: 'Scrivlet could not open local clipboard history.',
    });
  });

  test('with monitoring on, what the clipboard holds is recorded at start', async () => {
    const { state, clipboard } = setUpHistory();
    clipboard.copyText('on the clipboard');
    await state().initialize();
    await vi.advanceTimersByTimeAsync(0);
    expect(texts(state().clips)).toEqual(['on the clipboard']);
    state().updateSettings({ startMonitoring: false });
    clipboard.copyText('after pausing');
    await vi.advanceTimersByTimeAsync(900);
    expect(state().isMonitoring).toBe(false);
    expect(texts(state().clips)).toEqual(['on the clipboard']);
    expect(JSON.parse(localStorage.getItem('scrivlet:settings:v1') ?? '')).toMatchObject({
      startMonitoring: false,
    });
  });
});

describe('images', () => {
  const capture = (fingerprint: string) => ({ image: 1, fingerprint, width: 1280, height: 720 });

  test('an image with a known fingerprint bumps its clip and stores no file', async () => {
    const { state, clipboard, shell } = setUpHistory();
    await state().initialize();
    clipboard.handles.set(1, 'fp');
    await state().ingestImage(capture('fp'));
    await state().ingestImage(capture('fp'));
    expect(shell.saveImage).toHaveBeenCalledOnce();
    expect(state().clips).toEqual([
      expect.objectContaining({ title: 'Image · 1280×720', copyCount: 2, contentType: 'image' }),
    ]);
  });

  test('with saveImages off nothing is stored', async () => {
    const { state, shell } = setUpHistory({ settings: { saveImages: false } });
    await state().initialize();
    await state().ingestImage(capture('fp'));
    expect(shell.saveImage).not.toHaveBeenCalled();
    expect(state().clips).toEqual([]);
  });
});

describe('where a copy came from', () => {
  test('each capture keeps its source; password managers and excluded names are left out', async () => {
    const { state, clipboard, shell } = setUpHistory();
    await state().initialize();
    const poll = () => vi.advanceTimersByTimeAsync(900);
    clipboard.copyText('ls -la', 'XTerm');
    await poll();
    clipboard.copyText('hunter2', 'keepassxc');
    await poll();
    clipboard.copyText('no one said', undefined);
    await poll();
    clipboard.image = 'fp';
    clipboard.source = 'Bitwarden';
    await poll();
    state().updateSettings({ excludedApplications: ['xterm'] });
    clipboard.copyText('now left out', 'XTerm');
    await poll();
    expect(state().clips.map((clip) => [clip.rawContent, clip.sourceApplication])).toEqual([
      ['no one said', undefined],
      ['ls -la', 'XTerm'],
    ]);
    expect(shell.saveImage).not.toHaveBeenCalled();
  });

  test('the core learns minimizeToTray at start and on each change, not on others', async () => {
    const { state, shell } = setUpHistory({ settings: { minimizeToTray: false } });
    await state().initialize();
    state().updateSettings({ theme: 'dark' });
    state().updateSettings({ minimizeToTray: true });
    expect(shell.setMinimizeToTray.mock.calls).toEqual([[false], [true]]);
  });
});

describe('clip operations', () => {
  test('copyClip writes the clip back unrecorded; a trashed clip stays trashed', async () => {
    const trashed = storedClip({ rawContent: 'from the trash', deletedAt: minutesAgo(1) });
    const { state, clipboard, shell } = setUpHistory({ stored: [trashed] });
    await state().initialize();
    await state().copyClip(trashed.id);
    await vi.advanceTimersByTimeAsync(900);
    expect(clipboard.text).toBe('from the trash');
    expect(state().clips).toEqual([
      expect.objectContaining({ copyCount: 2, deletedAt: trashed.deletedAt }),
    ]);
    expect(state().toast).toBe('Copied');
    expect(shell.dismissAfterCopy).toHaveBeenCalledOnce();
  });

  test.each([
    [
      'a sensitive clip as a secret cleared after the setting',
      true,
      { clearSecretAfterSeconds: 5 },
      { secret: true, clearAfterSeconds: 5 },
    ],
    [
      'a sensitive clip after 30 s when the setting is unfit',
      true,
      { clearSecretAfterSeconds: -1 },
      { secret: true, clearAfterSeconds: 30 },
    ],
    ['any other clip as plain text', false, { clearSecretAfterSeconds: 5 }, undefined],
  ])('copyClip writes %s', async (_, isSensitive, settings, options) => {
    const clip = storedClip({ rawContent: 'hunter2', isSensitive });
    const { state, clipboard } = setUpHistory({ stored: [clip], settings });
    await state().initialize();
    await state().copyClip(clip.id);
    expect(clipboard.text).toBe('hunter2');
    expect(clipboard.writeOptions).toEqual(options);
  });

  test('copyClip with plainText offers plain text only; a secret stays a secret', async () => {
    const plain = storedClip({ rawContent: 'plain' });
    const secret = storedClip({ rawContent: 'hunter2', isSensitive: true });
    const { state, clipboard } = setUpHistory({ stored: [plain, secret] });
    await state().initialize();
    await state().copyClip(plain.id, { plainText: true });
    expect(clipboard.writeOptions).toEqual({ plainText: true });
    await state().copyClip(secret.id, { plainText: true });
    expect(clipboard.writeOptions).toEqual(expect.objectContaining({ secret: true }));
  });

  test.each([
    ['pastes when the keystroke was sent', true, true, 1, 'Copied'],
    ['asks for Ctrl+V where no keystroke can be sent', true, false, 1, PASTE_BY_HAND],
    ['stays "Copied" outside the shell', true, undefined, 1, 'Copied'],
    ['does not paste with the setting off', false, true, 0, 'Copied'],
  ])('copyClip %s', async (_, pasteAfterCopy, pasted, calls, toast) => {
    const clip = storedClip({ rawContent: 'x' });
    const { state, shell } = setUpHistory({ stored: [clip], settings: { pasteAfterCopy } });
    shell.pasteIntoPrevious.mockResolvedValue(pasted);
    await state().initialize();
    await state().copyClip(clip.id);
    expect(shell.pasteIntoPrevious).toHaveBeenCalledTimes(calls);
    expect(shell.dismissAfterCopy).toHaveBeenCalledOnce();
    expect(state().toast).toBe(toast);
  });

  test('a failed clipboard write says so and changes nothing', async () => {
    const clip = storedClip({ rawContent: 'x' });
    const { state, clipboard } = setUpHistory({ stored: [clip] });
    await state().initialize();
    clipboard.failWrites = true;
    await state().copyClip(clip.id);
    expect(state().clips).toEqual([clip]);
    expect(state().toast).toBe('Could not write to the clipboard');
    expect(await state().copyText('y')).toBe(false);
  });

  test('a failed storage write rejects before clips or toast change', async () => {
    const clip = storedClip({ rawContent: 'x' });
    const { state } = setUpHistory({ stored: [clip], wrapStorage: failingUpserts(() => true) });
    await state().initialize();
    await expect(state().moveToTrash(clip.id)).rejects.toThrow();
    expect(state().clips).toEqual([clip]);
    expect(state().toast).toBeUndefined();
  });

  test('trash, snippet, favourite and removal', async () => {
    const clip = storedClip({ rawContent: 'x', expiresAt: minutesAgo(-5) });
    const other = storedClip({ rawContent: 'y' });
    const { state, storage } = setUpHistory({ stored: [clip, other] });
    await state().initialize();
    await state().moveToTrash(clip.id);
    expect(state()).toMatchObject({ toast: 'Moved to Trash' });
    await state().convertToSnippet(clip.id);
    expect(state().clips[0]).not.toHaveProperty('deletedAt');
    expect(state().clips[0]?.isSnippet).toBe(true);
    await state().toggleFavorite(clip.id);
    expect(state().clips[0]).not.toHaveProperty('expiresAt');
    await state().moveToTrash(other.id);
    await state().emptyTrash();
    expect(texts(state().clips)).toEqual(['x']);
    expect(texts(await storage.list())).toEqual(['x']);
    state().clearToast();
    expect(state()).not.toHaveProperty('toast');
  });

  test('addActionResult records a second copy, keeps the derived title for a blank one; from a secret, it copies as one', async () => {
    const { state, clipboard } = setUpHistory({ stored: [storedClip({ rawContent: 'result' })] });
    await state().initialize();
    const id = await state().addActionResult('result', '   ');
    const added = state().clips.find((clip) => clip.id === id);
    expect(added).toMatchObject({ title: 'result', sourceApplication: 'Scrivlet Action' });
    expect(state().clips).toHaveLength(2);
    expect(clipboard.text).toBe('result');
    expect(clipboard.writeOptions).toBeUndefined();

    const asSecret = { secret: true, clearAfterSeconds: 30 };
    const derivedId = await state().addActionResult('derived from a secret', 'Decoded', true);
    expect(clipboard.writeOptions).toEqual(asSecret);
    // Stored as a secret too: masked, and gone when its lifetime ends.
    const derived = state().clips.find((clip) => clip.id === derivedId);
    expect(derived).toMatchObject({ isSensitive: true, contentType: 'password' });
    expect(Date.parse(derived?.expiresAt ?? '') - Date.now()).toBeGreaterThan(0);
    await state().copyText('derived', false);
    await state().copyText('also derived', true);
    expect(clipboard.writeOptions).toEqual(asSecret);
  });

  test('a duplicated image gets its own file', async () => {
    const image = storedClip({
      rawContent: 'Copied image',
      contentType: 'image',
      imagePath: '/data/images/a.png',
    });
    const { state } = setUpHistory({ stored: [image] });
    await state().initialize();
    await state().duplicateClip(image.id);
    const copy = state().clips.find((clip) => clip.id !== image.id);
    expect(copy).toMatchObject({
      title: 'Copied image copy',
      copyCount: 0,
      imagePath: `/data/images/${copy?.id}.png`,
    });
    expect(state().toast).toBe('Duplicated');
  });

  test('clearHistory removes notes too', async () => {
    const { state, storage } = setUpHistory({
      stored: [storedClip({ rawContent: 'n', sourceApplication: 'Daily note', isFavorite: true })],
    });
    await state().initialize();
    await state().clearHistory();
    expect(state()).toMatchObject({ clips: [], toast: 'Local clipboard history cleared' });
    expect(await storage.list()).toEqual([]);
  });
});

describe('retention and the trash', () => {
  const DAY = 24 * 60;
  const trashedNames = async (list: Promise<Clip[]>) =>
    texts((await list).filter((clip) => clip.deletedAt !== undefined)).sort();

  test('at start and every hour: outlived clips go to the trash, the trash keeps 30 days', async () => {
    const stored = [
      storedClip({ rawContent: 'outlived', lastCopiedAt: minutesAgo(3 * DAY) }),
      storedClip({ rawContent: 'ageing', lastCopiedAt: minutesAgo(2 * DAY - 30) }),
      storedClip({
        rawContent: 'note',
        sourceApplication: 'Note',
        lastCopiedAt: minutesAgo(9 * DAY),
      }),
      storedClip({ rawContent: 'trashed long ago', deletedAt: minutesAgo(30 * DAY) }),
      storedClip({ rawContent: 'trashed lately', deletedAt: minutesAgo(30 * DAY - 30) }),
    ];
    const { state, storage } = setUpHistory({ settings: { retentionDays: 2 }, stored });
    await state().initialize();
    expect(await trashedNames(storage.list())).toEqual(['outlived', 'trashed lately']);
    expect(texts(state().clips)).not.toContain('trashed long ago');

    await vi.advanceTimersByTimeAsync(3_600_000);
    expect(await trashedNames(storage.list())).toEqual(['ageing', 'outlived']);
    expect(await trashedNames(Promise.resolve(state().clips))).toEqual(['ageing', 'outlived']);
  });

  test('clearing the history trashes ordinary clips and Undo brings exactly those back', async () => {
    const stored = [
      storedClip({ rawContent: 'a' }),
      storedClip({ rawContent: 'b' }),
      storedClip({ rawContent: 'favourite', isFavorite: true }),
      storedClip({ rawContent: 'daily', sourceApplication: 'Daily note' }),
      storedClip({ rawContent: 'already trashed', deletedAt: minutesAgo(5) }),
    ];
    const { state, storage } = setUpHistory({ stored });
    await state().initialize();
    await state().clearRecentHistory();
    expect(await trashedNames(storage.list())).toEqual(['a', 'already trashed', 'b']);
    const { toast, undo } = state();
    expect(toast).toBe('History moved to Trash');
    expect(undo?.toast).toBe(toast);

    await state().restoreClips(undo?.ids ?? []);
    expect(await trashedNames(storage.list())).toEqual(['already trashed']);
    expect(state().toast).toBe('Restored');
    state().clearToast();
    expect(state()).not.toHaveProperty('undo');
  });
});

test('an operation that waits applies its change to the list as it then stands', async () => {
  let release: () => void = () => undefined;
  const gate = new Promise<void>((resolve) => (release = resolve));
  const existing = storedClip({ rawContent: 'existing' });
  const { state } = setUpHistory({
    stored: [existing],
    wrapStorage: (storage) => ({
      ...storage,
      upsert: async (clip) => {
        if (clip.rawContent === 'slow') await gate;
        return storage.upsert(clip);
      },
    }),
  });
  await state().initialize();
  const slow = state().ingestText('slow');
  await state().moveToTrash(existing.id);
  release();
  await slow;
  expect(state().clips).toEqual([
    expect.objectContaining({ rawContent: 'slow' }),
    expect.objectContaining({ rawContent: 'existing', deletedAt: expect.any(String) }),
  ]);
});

describe('importClips', () => {
  const item = (fields: Record<string, unknown> = {}) => ({
    rawContent: 'text',
    title: 'title',
    contentType: 'text',
    ...fields,
  });

  test('takes valid items under the rules and reports the count', async () => {
    const taken = storedClip({ rawContent: 'x' });
    const { state } = setUpHistory({ stored: [taken] });
    await state().initialize();
    const tags = [...Array.from({ length: 58 }, (_, index) => `t${index}`), 7, 'x'.repeat(101)];
    await state().importClips([
      item({ id: 'dup', title: '😀'.repeat(300), tags: ['y'.repeat(101), ...tags] }),
      item({ id: 'dup', isFavorite: 'yes', isSnippet: 0, color: '#fff3b0' }),
      item({ id: taken.id, title: '', rawContent: 'Derived\nrest', sourceApplication: 42 }),
      item({ contentType: undefined }),
      null,
      'text',
    ]);
    expect(state().toast).toBe('3 clips imported');
    const imported = state().clips.filter((clip) => clip.id !== taken.id);
    expect(new Set(imported.map((clip) => clip.id)).size).toBe(3);
    const [first, second, third] = [...imported].sort((a, b) => a.title.length - b.title.length);
    expect(first).toMatchObject({
      title: 'title',
      isFavorite: true,
      isSnippet: false,
      color: '#fff3b0',
    });
    expect(second).toMatchObject({ title: 'Derived' });
    expect(second).not.toHaveProperty('sourceApplication');
    expect(third?.title).toHaveLength(512);
    expect(third?.tags).toEqual(tags.slice(0, 50));
    expect(imported.map((clip) => clip.id)).toContain('dup');
  });

  test('a write failing inside the batch changes nothing shown; stored ones load later', async () => {
    const { state, storage } = setUpHistory({
      wrapStorage: failingUpserts((clip) => clip.rawContent === 'refused'),
    });
    await state().initialize();
    await expect(
      state().importClips([item({ rawContent: 'kept' }), item({ rawContent: 'refused' })]),
    ).rejects.toThrow();
    expect(state().clips).toEqual([]);
    expect(state().toast).toBeUndefined();
    // What the next start lists.
    expect(texts(await storage.list())).toEqual(['kept']);
  });

  test('one valid item is "1 clips imported"; none says so', async () => {
    const { state } = setUpHistory();
    await state().initialize();
    await state().importClips([item(), item({ contentType: undefined })]);
    expect(state().toast).toBe('1 clips imported');
    await state().importClips([]);
    expect(state().toast).toBe('No valid clips found in that backup');
  });
});
