// @vitest-environment jsdom
import { act, screen, within } from '@testing-library/react';
import { useState } from 'react';
import { describe, expect, test, vi } from 'vitest';
import type { Clip } from '../../model';
import { NOW, minutesAgo, storedClip } from '../../testing/testHistory';
import { renderWithHistory, runViewTestsAtFixedClock } from '../../testing/renderWithHistory';
import { ClipboardTimeline } from './ClipboardTimeline';

const HOUR = 60;
const DAY = 24 * HOUR;

runViewTestsAtFixedClock();

/** The timeline with the shell's search state around it. */
function renderTimeline(clips: Clip[], initialSearch = '') {
  const onOpenClip = vi.fn<(id: string) => void>();
  const onDeleteClip = vi.fn<(id: string) => void>();
  function WithSearch() {
    const [search, setSearch] = useState(initialSearch);
    return (
      <ClipboardTimeline
        search={search}
        onSearchChange={setSearch}
        onOpenClip={onOpenClip}
        onDeleteClip={onDeleteClip}
      />
    );
  }
  return { onOpenClip, onDeleteClip, ...renderWithHistory(<WithSearch />, clips) };
}

const entryOf = (text: string) => screen.getByText(text).closest('[role="option"]') as HTMLElement;

/** Each group's heading with the contents of its entries. */
function shownGroups(): [string, string[]][] {
  return screen
    .getAllByRole('group')
    .map((group) => [
      group.querySelector('.timeline-group__heading')?.textContent ?? '',
      [...group.querySelectorAll('.timeline-entry__content')].map(
        (entry) => entry.textContent ?? '',
      ),
    ]);
}

describe('ClipboardTimeline', () => {
  test('groups by creation day in list order and never shows notes, snippets or trashed clips', () => {
    renderTimeline([
      storedClip({
        rawContent: 'recopied',
        createdAt: minutesAgo(DAY),
        lastCopiedAt: minutesAgo(1),
      }),
      storedClip({
        rawContent: 'a note',
        sourceApplication: 'Daily note',
        lastCopiedAt: minutesAgo(2),
      }),
      storedClip({ rawContent: 'fresh', lastCopiedAt: minutesAgo(3) }),
      storedClip({ rawContent: 'a snippet', isSnippet: true, lastCopiedAt: minutesAgo(4) }),
      storedClip({ rawContent: 'trashed', deletedAt: minutesAgo(5), lastCopiedAt: minutesAgo(5) }),
      storedClip({ rawContent: 'this morning', lastCopiedAt: minutesAgo(3 * HOUR) }),
      storedClip({ rawContent: 'old', lastCopiedAt: minutesAgo(3 * DAY) }),
    ]);

    expect(shownGroups()).toEqual([
      ['Yesterday', ['recopied']],
      ['Today', ['fresh', 'this morning']],
      ['Sunday, April 28', ['old']],
    ]);
  });

  test('searches in plain mode, and a search that finds only a note shows the no-match message', async () => {
    const { user } = renderTimeline([
      storedClip({ rawContent: '{"id": 1, "ok": true}', lastCopiedAt: minutesAgo(1) }),
      storedClip({ rawContent: 'Groceries', tags: ['Shopping'], lastCopiedAt: minutesAgo(2) }),
      storedClip({ rawContent: 'meeting notes', sourceApplication: 'Note' }),
    ]);
    const field = screen.getByRole('textbox', { name: 'Search clipboard history' });

    await user.type(field, 'JSON');
    expect(shownGroups()).toEqual([['Today', ['{"id": 1, "ok": true}']]]);

    await user.clear(field);
    await user.type(field, 'shop');
    expect(shownGroups()).toEqual([['Today', ['Groceries']]]);

    await user.clear(field);
    await user.type(field, 'meeting');
    expect(screen.getByText('No clipboard items match this search.')).toBeTruthy();

    await user.click(screen.getByRole('button', { name: 'Clear search' }));
    expect(field).toHaveProperty('value', '');
    expect(shownGroups()).toHaveLength(1);
  });

  test.each([
    ['an empty history', '', 'Copy something and it will appear here automatically.'],
    ['a search of blanks', '   ', 'Copy something and it will appear here automatically.'],
    ['a search', 'anything', 'No clipboard items match this search.'],
  ])('with %s the empty timeline says so', (_, search, message) => {
    renderTimeline([], search);
    expect(screen.getByText(message)).toBeTruthy();
  });

  test.each([
    ['a one-time code', { rawContent: '482913', contentType: 'otp' }, 'One-time code · •••••3'],
    [
      'a password assignment',
      { rawContent: 'password=hunter2', contentType: 'password' },
      'Sensitive clipboard item · ',
    ],
  ] as const)('shows %s masked and protected', (_, fields, shown) => {
    renderTimeline([storedClip({ ...fields, isSensitive: true })]);
    const entry = entryOf('Protected');
    expect(entry.textContent).toContain(shown);
    expect(entry.textContent).not.toContain(fields.rawContent);
    expect(entry.className).toContain('timeline-entry--sensitive');
  });

  test('an image shows its thumbnail through the asset scheme and no preview chip', () => {
    renderTimeline([
      storedClip({
        rawContent: 'https://example.com/picture',
        title: 'Screenshot',
        contentType: 'image',
        imagePath: '/data/images/a b.png',
      }),
    ]);
    const image = screen.getByRole('img', { name: 'Screenshot' });
    expect(image.getAttribute('src')).toBe('asset://localhost/%2Fdata%2Fimages%2Fa%20b.png');
    expect(document.querySelector('.smart-preview')).toBeNull();
  });

  test.each([
    [1, minutesAgo(0.5), 'Just now'],
    [3, minutesAgo(90), 'Copied 3 times · 1h ago'],
  ])('the count line of a clip copied %i times', (copyCount, lastCopiedAt, line) => {
    renderTimeline([storedClip({ rawContent: 'text', copyCount, lastCopiedAt })]);
    expect(entryOf('text').querySelector('.timeline-entry__count')?.textContent).toBe(line);
  });

  test('an entry kept from one keystroke to the next shows its clip and the time as they are now', async () => {
    const kept = storedClip({ rawContent: 'deploy report', lastCopiedAt: minutesAgo(0.5) });
    const { user, state, store } = renderTimeline([kept]);
    const field = screen.getByRole('textbox', { name: 'Search clipboard history' });
    const countLine = () => entryOf('deploy report').querySelector('.timeline-entry__count');

    await user.type(field, 'dep');
    expect(countLine()?.textContent).toBe('Just now');

    vi.setSystemTime(new Date(Date.now() + 5 * 60_000));
    await user.type(field, 'l');
    expect(countLine()?.textContent).toBe('5m ago');

    const changed = { ...kept, copyCount: 4 };
    act(() =>
      store.setState({ clips: state().clips.map((c) => (c.id === kept.id ? changed : c)) }),
    );
    await user.type(field, 'o');
    expect(countLine()?.textContent).toBe('Copied 4 times · 5m ago');
  });

  // Laid out whole, a few megabytes clamped to four lines took WebKit seconds.
  test('an entry shows at most 2,000 characters of its clip, then "…", never half a pair', () => {
    const whole = 'w'.repeat(2_000);
    const long = `${'x'.repeat(1_999)}😀${'y'.repeat(5_000)}`;
    renderTimeline([
      storedClip({ rawContent: whole }),
      storedClip({ rawContent: long, lastCopiedAt: minutesAgo(120) }),
    ]);
    expect(shownGroups().flatMap(([, entries]) => entries)).toEqual([
      whole,
      `${'x'.repeat(1_999)}…`,
    ]);
  });

  test('a click opens an entry; its copy and delete buttons do not', async () => {
    const secret = storedClip({ rawContent: '482913', contentType: 'otp', isSensitive: true });
    const other = storedClip({ rawContent: 'other', lastCopiedAt: minutesAgo(120) });
    const { user, onOpenClip, onDeleteClip, clipboard, state } = renderTimeline([secret, other]);

    await user.click(entryOf('Protected'));
    expect(onOpenClip.mock.calls).toEqual([[secret.id]]);
    onOpenClip.mockClear();

    await user.click(within(entryOf('Protected')).getByRole('button', { name: 'Copy' }));
    await vi.waitFor(() => expect(state().toast).toBe('Copied'));
    expect(clipboard.text).toBe('482913');

    await user.click(within(entryOf('other')).getByRole('button', { name: 'Delete' }));
    expect(onDeleteClip.mock.calls).toEqual([[other.id]]);
    expect(onOpenClip).not.toHaveBeenCalled();
  });
});

test('an entry names its source application while the setting asks for it', () => {
  const { store } = renderTimeline([
    storedClip({ rawContent: 'from afar', sourceApplication: 'Firefox' }),
  ]);
  expect(entryOf('from afar').textContent).toContain('Firefox');
  act(() => store.getState().updateSettings({ showSourceApplication: false }));
  expect(entryOf('from afar').textContent).not.toContain('Firefox');
});

describe('ClipboardTimeline from the keyboard', () => {
  // Two day groups: "Yesterday" holds the first entry, "Today" the three others.
  const clips = () => [
    storedClip({ rawContent: 'alpha', createdAt: minutesAgo(DAY), lastCopiedAt: minutesAgo(1) }),
    storedClip({ rawContent: 'bravo', lastCopiedAt: minutesAgo(2) }),
    storedClip({ rawContent: 'charlie', lastCopiedAt: minutesAgo(3) }),
    storedClip({ rawContent: 'https://delta.example', lastCopiedAt: minutesAgo(4) }),
  ];
  const list = () => screen.getByRole('listbox', { name: 'Clipboard items' });
  const field = () => screen.getByRole('textbox', { name: 'Search clipboard history' });
  const selectedName = () =>
    within(list())
      .getAllByRole('option')
      .filter((option) => option.getAttribute('aria-selected') === 'true')
      .map((option) => option.getAttribute('aria-label'));

  test('the list is one listbox of options named by their text and type', () => {
    renderTimeline(clips());
    expect(
      within(list())
        .getAllByRole('option')
        .map((option) => option.getAttribute('aria-label')),
    ).toEqual(['alpha, text', 'bravo, text', 'charlie, text', 'https://delta.example, text']);
  });

  test.each([
    ['nothing', 'alpha', ''],
    ['Down twice, across the day groups', 'charlie', '{ArrowDown}{ArrowDown}'],
    [
      'Down past the end',
      'https://delta.example',
      '{ArrowDown}{ArrowDown}{ArrowDown}{ArrowDown}{ArrowDown}',
    ],
    ['Up past the start', 'alpha', '{ArrowDown}{ArrowUp}{ArrowUp}'],
    ['Control-N, Control-N, Control-P', 'bravo', '{Control>}nnp{/Control}'],
    ['Page Down', 'https://delta.example', '{PageDown}'],
    ['Page Down, Page Up', 'alpha', '{PageDown}{PageUp}'],
  ])('from the search field, %s selects %s', async (_, selected, keys) => {
    const { user } = renderTimeline(clips());
    expect(document.activeElement).toBe(field());
    if (keys !== '') await user.keyboard(keys);
    expect(selectedName()).toEqual([`${selected}, text`]);
    expect(list().getAttribute('aria-activedescendant')).toBe(entryOf(selected).id);
    expect(document.activeElement).toBe(field());
  });

  test('on the list, End and Home select the last and first; a letter goes to the search', async () => {
    const { user } = renderTimeline(clips());
    await user.tab();
    expect(document.activeElement).toBe(list());
    await user.keyboard('{End}');
    expect(selectedName()).toEqual(['https://delta.example, text']);
    await user.keyboard('{Home}');
    expect(selectedName()).toEqual(['alpha, text']);

    await user.keyboard('{ArrowDown}ch');
    expect(document.activeElement).toBe(field());
    expect(field()).toHaveProperty('value', 'ch');
    // A new search selects its first entry.
    expect(selectedName()).toEqual(['charlie, text']);
    // One stop for the whole list: Tab leaves it rather than visiting its buttons.
    await user.tab();
    await user.tab();
    expect(document.activeElement).toBe(list());
    await user.tab();
    expect(document.activeElement).toBe(document.body);
  });

  test('Control-digit copies the nth entry, Enter and Shift+Enter the selected one', async () => {
    const { user, clipboard, state } = renderTimeline(clips());
    const copied = async (keys: string) => {
      await user.keyboard(keys);
      await vi.waitFor(() => expect(state().toast).toBe('Copied'));
      act(() => state().clearToast());
      return clipboard.text;
    };
    expect(await copied('{Control>}3{/Control}')).toBe('charlie');
    // Copied again, it heads the list, and stays selected.
    expect(selectedName()).toEqual(['charlie, text']);
    expect(await copied('{ArrowDown}{Enter}')).toBe('bravo');
    expect(clipboard.writeOptions).toBeUndefined();
    expect(await copied('{Shift>}{Enter}{/Shift}')).toBe('bravo');
    // Shift+Enter pastes without formatting.
    expect(clipboard.writeOptions).toEqual({ plainText: true });
    expect(state().clips.find((clip) => clip.rawContent === 'bravo')?.copyCount).toBe(3);
  });

  test('Control-O and, on the list, Space open the selection; Delete trashes it', async () => {
    const history = clips();
    const bravo = history[1]?.id;
    const { user, onOpenClip, onDeleteClip } = renderTimeline(history);
    await user.keyboard('{ArrowDown}{Control>}o{/Control}');
    await user.tab();
    await user.keyboard(' {Delete}');
    expect(onOpenClip.mock.calls).toEqual([[bravo], [bravo]]);
    expect(onDeleteClip.mock.calls).toEqual([[bravo]]);
  });

  test('in the search field, Space types and Delete deletes text until the caret is at the end', async () => {
    const { user, onOpenClip, onDeleteClip } = renderTimeline(clips());
    await user.keyboard('a l{ArrowLeft}{Delete}');
    expect(field()).toHaveProperty('value', 'a ');
    expect(onOpenClip).not.toHaveBeenCalled();
    expect(onDeleteClip).not.toHaveBeenCalled();
    await user.keyboard('{Delete}');
    expect(onDeleteClip).toHaveBeenCalledOnce();
  });
});

describe('ClipboardTimeline left open', () => {
  test('redraws relative times each minute and day headings at midnight', async () => {
    vi.useFakeTimers({ toFake: ['Date', 'setTimeout', 'clearTimeout'] });
    vi.setSystemTime(NOW);
    renderTimeline([storedClip({ rawContent: 'kept open', lastCopiedAt: minutesAgo(0.5) })]);
    const countLine = () => entryOf('kept open').querySelector('.timeline-entry__count');
    expect([shownGroups()[0]?.[0], countLine()?.textContent]).toEqual(['Today', 'Just now']);

    await act(() => vi.advanceTimersByTimeAsync(60_000));
    expect(countLine()?.textContent).toBe('1m ago');

    const untilMidnight = new Date(NOW).setHours(24, 0, 0, 0) - Date.now();
    await act(() => vi.advanceTimersByTimeAsync(untilMidnight));
    expect(shownGroups()[0]?.[0]).toBe('Yesterday');
  });
});
