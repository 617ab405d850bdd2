// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import type { Clip } from './clip';
import { NOW, setUpHistory, storedClip } from '../testing/testHistory';

const RICH = 'scrivlet:rich:v1:';

beforeEach(() => {
  vi.useFakeTimers({ now: NOW });
});
afterEach(() => {
  vi.useRealTimers();
});

async function readyHistory(stored: readonly Clip[] = []) {
  const history = setUpHistory({ stored });
  await history.state().initialize();
  return history;
}

describe('createNote', () => {
  test('a body with no text creates nothing and says nothing', async () => {
    const { state } = await readyHistory();
    expect(await state().createNote(`${RICH}<p> <br></p>`, 'Title')).toBeUndefined();
    expect(state().clips).toEqual([]);
    expect(state().toast).toBeUndefined();
  });

  test.each([
    ['a trimmed title', '  Groceries  ', 'Groceries'],
    ['a blank title', '   ', 'First line'],
    ['no title', undefined, 'First line'],
  ])('%s', async (_, title, stored) => {
    const { state } = await readyHistory();
    const id = await state().createNote(`${RICH}<p>First line</p><p>second</p>`, title, '#ffd9b3');
    expect(state().clips).toEqual([
      expect.objectContaining({
        id,
        title: stored,
        normalizedContent: 'First line second',
        contentType: 'text',
        sourceApplication: 'Daily note',
        color: '#ffd9b3',
      }),
    ]);
    expect(state().toast).toBe('Note added');
  });

  test('a note holding a secret is not sensitive and survives a restart', async () => {
    const { state } = await readyHistory();
    await state().createNote('password = hunter22');
    await state().createNote('123456');
    for (const note of state().clips) {
      expect(note).toMatchObject({ isSensitive: false, contentType: 'text' });
      expect(note).not.toHaveProperty('expiresAt');
      expect(note).not.toHaveProperty('detectedLanguage');
    }
    const restarted = setUpHistory();
    localStorage.setItem('scrivlet:clips:v1', JSON.stringify(state().clips));
    vi.advanceTimersByTime(24 * 3600_000);
    await restarted.state().initialize();
    expect(restarted.state().clips).toHaveLength(2);
  });
});

describe('saveStickyNote', () => {
  const note = storedClip({ rawContent: 'old text', sourceApplication: 'Note', title: 'Old' });
  const clip = storedClip({ rawContent: 'a copied clip' });

  test('an empty body without a note creates nothing', async () => {
    const { state } = await readyHistory();
    expect(await state().saveStickyNote('')).toBeUndefined();
    expect(state().clips).toEqual([]);
  });

  test('an empty body empties an existing note and keeps it', async () => {
    const { state } = await readyHistory([note]);
    expect(await state().saveStickyNote('', note.id)).toBe(note.id);
    expect(state().clips).toEqual([
      expect.objectContaining({
        id: note.id,
        rawContent: '',
        title: 'Today',
        sourceApplication: 'Daily note',
        lastCopiedAt: new Date(NOW).toISOString(),
      }),
    ]);
    expect(state().toast).toBeUndefined();
  });

  test('a title passed empty is stored empty', async () => {
    const { state } = await readyHistory([note]);
    await state().saveStickyNote('new text', note.id, '');
    expect(state().clips[0]?.title).toBe('');
  });

  test('the id of a clip that is not a note makes a new note', async () => {
    const { state } = await readyHistory([clip]);
    const id = await state().saveStickyNote('note text', clip.id);
    expect(id).not.toBe(clip.id);
    expect(state().clips).toContainEqual(clip);
    expect(state().toast).toBe('Note saved');
    expect(await state().addNote('another')).toBeTypeOf('string');
    expect(state().clips).toHaveLength(3);
  });
});

describe('consolidateDailyNotes', () => {
  // 12:00 and 13:00 local time (New York) on 1 May; 03:00 UTC on 2 May is still 1 May there.
  const daily = storedClip({
    rawContent: `${RICH}<p>Plan</p>`,
    sourceApplication: 'Daily note',
    createdAt: '2024-05-01T16:00:00.000Z',
    updatedAt: '2024-05-01T16:00:00.000Z',
  });
  const later = storedClip({
    rawContent: 'Call Sam',
    sourceApplication: 'Note',
    createdAt: '2024-05-01T17:00:00.000Z',
    updatedAt: '2024-05-01T18:00:00.000Z',
  });
  const contained = storedClip({
    rawContent: 'Plan',
    sourceApplication: 'Mobile note',
    createdAt: '2024-05-02T03:00:00.000Z',
  });
  const nextDay = storedClip({
    rawContent: 'Tomorrow',
    sourceApplication: 'Daily note',
    createdAt: '2024-05-02T05:00:00.000Z',
  });

  test('notes of one local day merge into the daily note; others are trashed', async () => {
    const { state, storage } = await readyHistory([daily, later, contained, nextDay]);
    await state().consolidateDailyNotes();
    const byId = new Map(state().clips.map((clip) => [clip.id, clip]));
    expect(byId.get(daily.id)).toMatchObject({
      rawContent: 'Plan\n\nCall Sam',
      normalizedContent: 'Plan Call Sam',
      title: 'Plan',
      sourceApplication: 'Daily note',
      updatedAt: new Date(NOW).toISOString(),
    });
    expect(byId.get(daily.id)).not.toHaveProperty('deletedAt');
    expect(byId.get(later.id)?.deletedAt).toBeDefined();
    expect(byId.get(contained.id)?.deletedAt).toBeDefined();
    expect(byId.get(nextDay.id)).toEqual(nextDay);
    expect(await storage.list()).toEqual(expect.arrayContaining([byId.get(daily.id)]));
  });
});
