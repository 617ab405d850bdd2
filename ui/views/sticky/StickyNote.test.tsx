// @vitest-environment jsdom
import { act, cleanup, fireEvent, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { isNote } from '../../model';
import type { Clip, ClipStorage } from '../../model';
import { storedClip } from '../../testing/testHistory';
import { renderApp, settle } from '../../testing/renderApp';

const RICH = 'scrivlet:rich:v1:';
/** The sticky note saves this long after the last edit. */
const AUTOSAVE_MS = 180;

function note(title: string, body: string, minutesAgo: number): Clip {
  const at = new Date(Date.now() - minutesAgo * 60_000).toISOString();
  return storedClip({
    rawContent: body,
    title,
    sourceApplication: 'Daily note',
    createdAt: at,
    updatedAt: at,
    lastCopiedAt: at,
  });
}

/** Upserts wait until released, so a test can act while a save is running. */
function heldUpserts() {
  const held: (() => void)[] = [];
  const wrap = (storage: ClipStorage): ClipStorage => ({
    ...storage,
    upsert: async (clip) => {
      await new Promise<void>((resolve) => held.push(resolve));
      return storage.upsert(clip);
    },
  });
  const releaseNext = async () => {
    held.shift()?.();
    await settle();
  };
  return { wrap, releaseNext, pending: () => held.length };
}

async function openSticky(setup: Parameters<typeof renderApp>[0] = {}) {
  const history = await renderApp(setup);
  await act(async () => fireEvent.click(screen.getByRole('button', { name: 'Sticky Note' })));
  await settle();
  const notes = () => history.state().clips.filter(isNote);
  return { ...history, notes };
}

function typeBody(text: string) {
  const surface = screen.getByRole('textbox', { name: 'Sticky note' });
  surface.textContent = text;
  fireEvent.input(surface);
}

function typeTitle(text: string) {
  fireEvent.change(screen.getByRole('textbox', { name: 'Sticky note title' }), {
    target: { value: text },
  });
}

const wait = (ms: number) => act(() => vi.advanceTimersByTimeAsync(ms));

async function choose(title: string) {
  // The switcher is the one button announcing whether its list is open.
  fireEvent.click(screen.getByRole('button', { expanded: false }));
  fireEvent.click(within(screen.getByRole('listbox', { name: 'Notes' })).getByText(title));
  await settle();
}

beforeEach(() => vi.useFakeTimers());
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

describe('sticky note autosave', () => {
  it('creates one note after 180 ms of quiet, then updates it without a toast', async () => {
    const { notes, state } = await openSticky();

    typeBody('Buy milk');
    await wait(AUTOSAVE_MS - 1);
    typeBody('Buy milk and');
    await wait(AUTOSAVE_MS - 1);
    expect(notes()).toHaveLength(0);
    await wait(1);
    expect(notes().map((clip) => clip.rawContent)).toEqual([`${RICH}Buy milk and`]);
    expect(state().toast).toBe('Note saved');

    act(() => state().clearToast());
    typeBody('Buy milk and eggs');
    await wait(AUTOSAVE_MS);
    expect(notes().map((clip) => clip.rawContent)).toEqual([`${RICH}Buy milk and eggs`]);
    expect(state().toast).toBeUndefined();
  });

  it('saves nothing for a title typed into a new, empty note', async () => {
    const { notes } = await openSticky();
    typeTitle('Groceries');
    await wait(AUTOSAVE_MS * 3);
    expect(notes()).toHaveLength(0);
  });

  // A new note's first save is still running when the next edit's save is due.
  it.each([
    ['a longer body', 'first', 'first and second', `${RICH}first and second`],
    ['an emptied body', 'x', '', ''],
  ])(
    'sends %s only once the first save has given the note its id',
    async (_, first, then, stored) => {
      const upserts = heldUpserts();
      const { notes } = await openSticky({ wrapStorage: upserts.wrap });

      typeBody(first);
      await wait(AUTOSAVE_MS);
      typeBody(then);
      await wait(AUTOSAVE_MS);
      expect(upserts.pending()).toBe(1);

      await upserts.releaseNext();
      await upserts.releaseNext();
      expect(notes().map((clip) => clip.rawContent)).toEqual([stored]);
    },
  );

  it('a note chosen while a save runs stays current when that save returns', async () => {
    const upserts = heldUpserts();
    const other = note('Other', 'other body', 60);
    const { notes } = await openSticky({ stored: [other], wrapStorage: upserts.wrap });

    typeBody('draft');
    await wait(AUTOSAVE_MS);
    await choose('Other');
    await upserts.releaseNext();

    typeBody('other body, edited');
    await wait(AUTOSAVE_MS);
    await upserts.releaseNext();
    // The sticky surface always passes its title, so the draft's empty one is kept.
    const bodies = Object.fromEntries(notes().map((clip) => [clip.title, clip.rawContent]));
    expect(bodies).toEqual({ '': `${RICH}draft`, Other: `${RICH}other body, edited` });
  });

  it('says why a save was refused, keeps the edit dirty, and the next edit saves it', async () => {
    let failing = true;
    const { notes } = await openSticky({
      wrapStorage: (storage) => ({
        ...storage,
        // The core refuses with its message as a bare string.
        upsert: (clip) => (failing ? Promise.reject('Unable to write') : storage.upsert(clip)),
      }),
    });
    typeBody('lost?');
    await wait(AUTOSAVE_MS);
    expect(notes()).toHaveLength(0);
    expect(screen.getByRole('alert').textContent).toBe('Not saved: Unable to write');
    expect(screen.getByRole('textbox', { name: 'Sticky note' }).textContent).toBe('lost?');

    failing = false;
    typeTitle('Kept');
    await wait(AUTOSAVE_MS);
    expect(notes().map((clip) => [clip.title, clip.rawContent])).toEqual([
      ['Kept', `${RICH}lost?`],
    ]);
    expect(screen.queryByRole('alert')).toBeNull();
  });

  it('shows a title too long to store before any save', async () => {
    await openSticky();
    typeTitle('t'.repeat(600));
    expect(screen.getByRole('alert').textContent).toBe('Title is too long (600 / 512)');
    typeTitle('é'.repeat(256));
    expect(screen.queryByRole('alert')).toBeNull();
    typeTitle('é'.repeat(257));
    expect(screen.getByRole('alert').textContent).toBe('Title is too long (514 / 512)');
  });
});

describe('sticky note picker', () => {
  it('lists live notes newest first, an untitled one by its first line, and marks the current one', async () => {
    const stored = [note('Older', 'a', 90), note('Newer', 'b', 10), note('', '\n  c\nd', 50)];
    stored.push({ ...note('Gone', 'd', 5), deletedAt: new Date().toISOString() });
    await openSticky({ stored });

    await choose('Older');
    fireEvent.click(screen.getByRole('button', { name: 'Older', expanded: false }));
    const options = within(screen.getByRole('listbox', { name: 'Notes' })).getAllByRole('option');
    expect(options.map((option) => option.querySelector('strong')?.textContent)).toEqual([
      'Newer',
      'c',
      'Older',
    ]);
    expect(options.map((option) => option.getAttribute('aria-selected'))).toEqual([
      'false',
      'false',
      'true',
    ]);
  });

  const shownNote = () => [
    (screen.getByRole('textbox', { name: 'Sticky note title' }) as HTMLInputElement).value,
    screen.getByRole('textbox', { name: 'Sticky note' }).textContent,
  ];

  it.each([
    ['the last note while it is live', [], ['Plan', 'step one']],
    ['the newest live note once the last one is trashed', ['Plan'], ['Later', 'more']],
    ['a new note once every note is trashed', ['Plan', 'Later'], ['', '']],
  ])('reopens %s', async (_, trashed, shown) => {
    const { store, state } = await openSticky({
      stored: [note('Plan', 'step one', 10), note('Later', 'more', 20)],
    });
    await choose('Plan');
    await act(async () => fireEvent.click(screen.getByRole('button', { name: 'Open dashboard' })));
    for (const title of trashed) {
      const id = state().clips.find((clip) => clip.title === title)?.id ?? '';
      await act(() => store.getState().moveToTrash(id));
    }
    await act(async () => fireEvent.click(screen.getByRole('button', { name: 'Sticky Note' })));
    expect(shownNote()).toEqual(shown);
  });

  it('moves between notes with Up, Down, Home and End, one Tab stop, and Enter chooses', async () => {
    const stored = [note('Older', 'a', 90), note('Newer', 'b', 10), note('Middle', 'c', 50)];
    await openSticky({ stored });
    await choose('Older');
    fireEvent.click(screen.getByRole('button', { name: 'Older', expanded: false }));
    const focused = () => document.activeElement?.querySelector('strong')?.textContent;
    const press = (key: string) =>
      fireEvent.keyDown(document.activeElement ?? document.body, { key });
    // The current note has the focus first.
    expect(focused()).toBe('Older');
    const visits = ['ArrowDown', 'ArrowUp', 'Home', 'ArrowUp', 'End', 'ArrowUp'].map((key) => {
      press(key);
      return focused();
    });
    expect(visits).toEqual(['Older', 'Middle', 'Newer', 'Newer', 'Older', 'Middle']);
    const stops = within(screen.getByRole('listbox', { name: 'Notes' }))
      .getAllByRole('option')
      .filter((option) => option.tabIndex === 0);
    expect(stops.map((option) => option.querySelector('strong')?.textContent)).toEqual(['Middle']);
    press('Enter');
    await settle();
    expect(screen.getByRole('button', { name: 'Middle', expanded: false })).toBeTruthy();
  });

  it('says so when there are no notes; the switcher reads Untitled', async () => {
    await openSticky();
    fireEvent.click(screen.getByRole('button', { name: 'Untitled', expanded: false }));
    expect(
      within(screen.getByRole('listbox', { name: 'Notes' })).getByText('No notes yet.'),
    ).toBeTruthy();
  });
});
