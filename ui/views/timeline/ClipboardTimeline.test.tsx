// @vitest-environment jsdom
import { act, fireEvent, screen, within } from '@testing-library/react';
import { useState } from 'react';
import { describe, expect, test, vi } from 'vitest';
import type { Clip } from '../../model';
import { minutesAgo, storedClip } from '../../testing/testHistory';
import { renderWithHistory, runViewTestsAtFixedClock } from '../../testing/renderWithHistory';
import { ClipboardTimeline } from './ClipboardTimeline';

const HOUR = 60;
const DAY = 24 * HOUR;

runViewTestsAtFixedClock();

/** The timeline with the shell's search state around it. */
function renderTimeline(clips: Clip[], initialSearch = '') {
  const onOpenClip = vi.fn<(id: string) => void>();
  function WithSearch() {
    const [search, setSearch] = useState(initialSearch);
    return <ClipboardTimeline search={search} onSearchChange={setSearch} onOpenClip={onOpenClip} />;
  }
  return { onOpenClip, ...renderWithHistory(<WithSearch />, clips) };
}

const entryOf = (text: string) => screen.getByText(text).closest('article') as HTMLElement;

/** Each group's heading with the contents of its entries. */
function shownGroups(): [string, string[]][] {
  return screen
    .getAllByRole('region')
    .map((group) => [
      within(group).getByRole('heading').textContent ?? '',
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

  test('Enter and Space on an entry open it; its copy and delete buttons do not', async () => {
    const secret = storedClip({ rawContent: '482913', contentType: 'otp', isSensitive: true });
    const other = storedClip({ rawContent: 'other', lastCopiedAt: minutesAgo(120) });
    const { user, onOpenClip, clipboard, state } = renderTimeline([secret, other]);
    const entry = entryOf('Protected');

    fireEvent.keyDown(entry, { key: 'Enter' });
    fireEvent.keyDown(entry, { key: ' ' });
    expect(onOpenClip.mock.calls).toEqual([[secret.id], [secret.id]]);
    onOpenClip.mockClear();

    const copy = within(entry).getByRole('button', { name: 'Copy' });
    fireEvent.keyDown(copy, { key: 'Enter' });
    await user.click(copy);
    await vi.waitFor(() => expect(state().toast).toBe('Copied'));
    expect(clipboard.text).toBe('482913');

    await user.click(within(entryOf('other')).getByRole('button', { name: 'Delete' }));
    await vi.waitFor(() => expect(screen.queryByText('other')).toBeNull());
    expect(state().clips.find((clip) => clip.id === other.id)?.deletedAt).toBeDefined();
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
