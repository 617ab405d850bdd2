// @vitest-environment jsdom
import { act, fireEvent, screen, within } from '@testing-library/react';
import { describe, expect, test, vi } from 'vitest';
import { richToPlainText } from '../../model';
import type { Clip } from '../../model';
import { minutesAgo, storedClip } from '../../testing/testHistory';
import { renderWithHistory, runViewTestsAtFixedClock } from '../../testing/renderWithHistory';
import { HomeDashboard } from './HomeDashboard';

runViewTestsAtFixedClock();

const note = (title: string, fields: Partial<Clip> = {}) =>
  storedClip({ rawContent: `${title} body`, title, sourceApplication: 'Daily note', ...fields });

function renderDashboard(
  clips: Clip[] = [],
  isMonitoring = true,
  wrapStorage?: Parameters<typeof renderWithHistory>[2],
  clipboardOnlyFocused = false,
) {
  const actions = {
    onOpenClip: vi.fn(),
    onViewAll: vi.fn(),
    onOpenSticky: vi.fn(),
    onOpenSettings: vi.fn(),
    onOpenTrash: vi.fn(),
  };
  const rendered = renderWithHistory(
    <HomeDashboard {...actions} clipboardOnlyFocused={clipboardOnlyFocused} />,
    clips,
    wrapStorage,
  );
  act(() => rendered.store.setState({ isMonitoring }));
  return { ...actions, ...rendered };
}

/** Types into a note's body editor as the browser would report it. */
function typeNoteText(container: HTMLElement, html: string) {
  const surface = within(container).getByRole('textbox', { name: 'Note text' });
  surface.innerHTML = html;
  fireEvent.input(surface);
}

const summaryLines = () =>
  [...screen.getByRole('region', { name: 'Local workspace summary' }).querySelectorAll('p')].map(
    (line) => line.textContent,
  );
const card = (title: string) =>
  screen.getByRole('heading', { name: title }).closest('article') as HTMLElement;
const cardTitles = () =>
  [...document.querySelectorAll('.note-card__title')].map((title) => title.textContent);
const bodyText = (clip: Clip | undefined) => richToPlainText(clip?.rawContent ?? '');
const editor = () => screen.queryByRole('dialog', { name: 'Edit note' });
const confirmation = () => screen.queryByRole('dialog', { name: 'Delete note' });

describe('HomeDashboard summary', () => {
  test.each([
    ['nothing', [], true, ['0 notes', '0 saved clips', 'Watching clipboard']],
    [
      'one of each',
      [note('A'), storedClip({ rawContent: 'x' })],
      false,
      ['1 note', '1 saved clip', 'Paused clipboard'],
    ],
    [
      'trashed clips and snippets left out',
      [
        note('A'),
        note('B'),
        note('C', { deletedAt: minutesAgo(1) }),
        storedClip({ rawContent: 'x' }),
        storedClip({ rawContent: 'y', isSnippet: true }),
        storedClip({ rawContent: 'z', deletedAt: minutesAgo(1) }),
      ],
      true,
      ['2 notes', '1 saved clip', 'Watching clipboard'],
    ],
  ])('counts %s', (_, clips, isMonitoring, lines) => {
    renderDashboard(clips, isMonitoring);
    expect(summaryLines()).toEqual(lines);
  });

  // A desktop that shows copies only to the focused window must not read as watched.
  test.each([
    [false, true, 'Watching clipboard', 'active'],
    [true, true, 'Clipboard seen only while Scrivlet is focused', 'focused-only'],
    [true, false, 'Paused clipboard', 'paused'],
  ])(
    'seen only while focused %s, monitoring %s: "%s"',
    (onlyFocused, isMonitoring, line, state) => {
      renderDashboard([], isMonitoring, undefined, onlyFocused);
      expect(screen.getByText(line).getAttribute('data-state')).toBe(state);
    },
  );
});

describe('HomeDashboard search', () => {
  test('filters both panels, adds " found" and lists every matching clip', async () => {
    const clips = Array.from({ length: 10 }, (_, index) =>
      storedClip({ rawContent: `apple ${index}`, lastCopiedAt: minutesAgo(index + 1) }),
    );
    const { user } = renderDashboard([
      ...clips,
      note('Apple pie'),
      note('Pear tart'),
      storedClip({ rawContent: 'banana', lastCopiedAt: minutesAgo(30) }),
    ]);
    const recentRows = () =>
      screen.getByRole('region', { name: 'Recent clips' }).querySelectorAll('li');
    expect(recentRows()).toHaveLength(8);

    await user.type(screen.getByRole('textbox', { name: 'Search notes and clipboard' }), 'apple');

    expect(cardTitles()).toEqual(['Apple pie']);
    expect(screen.getByText('1 found')).toBeTruthy();
    expect(recentRows()).toHaveLength(10);
  });

  test('blanks do not filter, yet count as a search in the notes panel', async () => {
    const { user } = renderDashboard([storedClip({ rawContent: 'x' })]);
    await user.type(screen.getByRole('textbox', { name: 'Search notes and clipboard' }), '  ');
    expect(screen.getByText('0 found')).toBeTruthy();
    expect(screen.getByText('No notes match your search.')).toBeTruthy();
    expect(screen.getByText('x')).toBeTruthy();
  });

  test.each([
    ['Control', { ctrlKey: true, key: 'k' }],
    ['Command', { metaKey: true, key: 'K' }],
  ])('%s-K focuses the search, even from a note being written', async (_, keys) => {
    const { user } = renderDashboard();
    await user.click(screen.getByRole('button', { name: 'Add note' }));
    const noteText = screen.getByRole('textbox', { name: 'Note text' });
    expect(document.activeElement).toBe(noteText);

    const handled = fireEvent.keyDown(noteText, keys);

    expect(handled).toBe(false);
    expect(document.activeElement).toBe(
      screen.getByRole('textbox', { name: 'Search notes and clipboard' }),
    );
  });
});

describe('HomeDashboard notes', () => {
  test('the new-note form adds a note with its title and chosen colour', async () => {
    const { user, state } = renderDashboard();
    await user.click(screen.getByRole('button', { name: 'Create your first note' }));
    const form = screen.getByRole('region', { name: 'New note' });
    const add = within(form).getByRole('button', { name: 'Add' });

    typeNoteText(form, '<div>   </div><div><br></div>');
    expect(add).toHaveProperty('disabled', true);

    await user.click(within(form).getByRole('button', { name: 'Color #b5e6d3' }));
    expect(
      within(form)
        .getAllByRole('button', { pressed: true })
        .map((swatch) => swatch.getAttribute('aria-label')),
    ).toEqual(['Color #b5e6d3']);
    expect(form.style.background).toBe('rgb(181, 230, 211)');

    await user.type(within(form).getByRole('textbox', { name: 'Note title' }), '  Errands ');
    typeNoteText(form, 'buy milk');
    await user.click(add);

    expect(screen.queryByRole('region', { name: 'New note' })).toBeNull();
    await vi.waitFor(() => expect(state().toast).toBe('Note added'));
    expect(state().clips[0]).toMatchObject({ title: 'Errands', color: '#b5e6d3' });
    expect(card('Errands').style.background).toBe('rgb(181, 230, 211)');
  });

  test('Enter on a card opens the editor, Space does not', () => {
    renderDashboard([note('Plans')]);
    fireEvent.keyDown(card('Plans'), { key: ' ' });
    expect(editor()).toBeNull();
    fireEvent.keyDown(card('Plans'), { key: 'Enter' });
    expect(editor()).toBeTruthy();
  });

  test('the editor saves body and colour, keeps the previous title for an empty one, and discards on close', async () => {
    const plans = note('Plans', { color: '#ffc7c7' });
    const { user, state } = renderDashboard([plans]);

    await user.click(card('Plans'));
    await user.click(screen.getByRole('button', { name: 'Color #bfd9f7' }));
    await user.click(screen.getByRole('button', { name: 'Close note editor' }));
    expect(card('Plans').style.background).toBe('rgb(255, 199, 199)');

    await user.click(within(card('Plans')).getByRole('button', { name: 'Edit note' }));
    const dialog = editor() as HTMLElement;
    expect(within(dialog).getByRole('button', { pressed: true }).getAttribute('aria-label')).toBe(
      'Color #ffc7c7',
    );
    await user.clear(within(dialog).getByRole('textbox', { name: 'Note title' }));
    typeNoteText(dialog, 'new plans');
    await user.click(within(dialog).getByRole('button', { name: 'Color #bfd9f7' }));
    await user.click(within(dialog).getByRole('button', { name: 'Save' }));

    expect(editor()).toBeNull();
    await vi.waitFor(() => expect(bodyText(state().clips[0])).toBe('new plans'));
    expect(state().clips[0]).toMatchObject({ title: 'Plans', color: '#bfd9f7' });
    expect(card('Plans').style.background).toBe('rgb(191, 217, 247)');
  });

  test('deleting from a card asks first; the backdrop cancels', async () => {
    const { user, state } = renderDashboard([note('Plans'), note('Ideas')]);

    await user.click(within(card('Plans')).getByRole('button', { name: 'Delete note' }));
    expect(confirmation()?.textContent).toContain('Move Plans to Trash?');
    expect(editor()).toBeNull();
    fireEvent.mouseDown(confirmation()?.parentElement as HTMLElement);
    expect(confirmation()).toBeNull();

    await user.click(within(card('Plans')).getByRole('button', { name: 'Delete note' }));
    await user.click(within(confirmation() as HTMLElement).getByRole('button', { name: 'Delete' }));

    await vi.waitFor(() => expect(cardTitles()).toEqual(['Ideas']));
    expect(state().toast).toBe('Moved to Trash');
    expect(state().clips.find((clip) => clip.title === 'Plans')?.deletedAt).toBeDefined();
  });

  test('deleting from the editor leaves it open; saving then keeps the note trashed', async () => {
    const { user, state } = renderDashboard([note('Plans')]);
    await user.click(card('Plans'));

    await user.click(within(editor() as HTMLElement).getByRole('button', { name: 'Delete' }));
    expect(editor()).toBeTruthy();
    await user.click(within(confirmation() as HTMLElement).getByRole('button', { name: 'Delete' }));

    await vi.waitFor(() => expect(state().clips[0]?.deletedAt).toBeDefined());
    expect(screen.getByText('No notes yet.')).toBeTruthy();
    typeNoteText(editor() as HTMLElement, 'last words');
    await user.click(screen.getByRole('button', { name: 'Save' }));

    await vi.waitFor(() => expect(bodyText(state().clips[0])).toBe('last words'));
    expect(state().clips[0]?.deletedAt).toBeDefined();
  });
});

describe('HomeDashboard notes the store refuses', () => {
  // The core refuses a record with its message as a bare string.
  const refusing: Parameters<typeof renderDashboard>[2] = (storage) => ({
    ...storage,
    upsert: () => Promise.reject('Clipboard entry is too large or invalid'),
  });

  test('an over-long title is shown before saving and Add waits until it fits', async () => {
    const { user, state } = renderDashboard();
    await user.click(screen.getByRole('button', { name: 'Create your first note' }));
    const form = screen.getByRole('region', { name: 'New note' });
    const title = within(form).getByRole('textbox', { name: 'Note title' });
    typeNoteText(form, 'body');

    fireEvent.change(title, { target: { value: `${'t'.repeat(600)}  ` } });
    expect(within(form).getByRole('alert').textContent).toBe('Title is too long (600 / 512)');
    expect(within(form).getByRole('button', { name: 'Add' })).toHaveProperty('disabled', true);

    fireEvent.change(title, { target: { value: 't'.repeat(512) } });
    expect(within(form).queryByRole('alert')).toBeNull();
    await user.click(within(form).getByRole('button', { name: 'Add' }));
    await vi.waitFor(() => expect(state().clips[0]?.title).toHaveLength(512));
  });

  test.each([
    [
      'the new-note form',
      [],
      async (user: ReturnType<typeof renderDashboard>['user']) => {
        await user.click(screen.getByRole('button', { name: 'Create your first note' }));
        return screen.getByRole('region', { name: 'New note' });
      },
      'Add',
    ],
    [
      'the note editor',
      [note('Plans')],
      async (user: ReturnType<typeof renderDashboard>['user']) => {
        await user.click(card('Plans'));
        return editor() as HTMLElement;
      },
      'Save',
    ],
  ])('%s stays open with the text and says why', async (_, clips, open, saveButton) => {
    const { user, state } = renderDashboard(clips, true, refusing);
    const form = await open(user);
    typeNoteText(form, 'words worth keeping');

    await user.click(within(form).getByRole('button', { name: saveButton }));

    await vi.waitFor(() =>
      expect(within(form).getByRole('alert').textContent).toBe(
        'Not saved: Clipboard entry is too large or invalid',
      ),
    );
    expect(form.isConnected).toBe(true);
    expect(within(form).getByRole('textbox', { name: 'Note text' }).textContent).toBe(
      'words worth keeping',
    );
    expect(state().clips).toEqual(clips);
    expect(state().toast).toBeUndefined();
  });
});

describe('HomeDashboard recent clips', () => {
  test('labels each clip, opens it, and "View all" opens the timeline', async () => {
    const code = storedClip({
      rawContent: '482913',
      contentType: 'otp',
      isSensitive: true,
      lastCopiedAt: minutesAgo(90),
    });
    const { user, onOpenClip, onViewAll } = renderDashboard([code]);
    const row = screen.getByRole('button', { name: /Protected clipboard item/ });

    expect(row.textContent).toContain('otp · 1h ago');
    await user.click(row);
    expect(onOpenClip).toHaveBeenCalledWith(code.id);
    await user.click(screen.getByRole('button', { name: 'View all' }));
    expect(onViewAll).toHaveBeenCalledOnce();
  });
});
