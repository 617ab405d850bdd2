// @vitest-environment jsdom
import { act, fireEvent, screen, within } from '@testing-library/react';
import { describe, expect, test, vi } from 'vitest';
import type { Clip } from '../../model';
import { minutesAgo, storedClip } from '../../testing/testHistory';
import { renderWithHistory, runViewTestsAtFixedClock } from '../../testing/renderWithHistory';
import { ClipModal } from './ClipModal';

runViewTestsAtFixedClock();

function renderModal(clip: Clip) {
  const onClose = vi.fn();
  const onDelete = vi.fn();
  return {
    onClose,
    onDelete,
    ...renderWithHistory(<ClipModal clipId={clip.id} onClose={onClose} onDelete={onDelete} />, [
      clip,
    ]),
  };
}

const dialog = () => screen.getByRole('dialog', { name: 'Clipboard note' });
const actionsPanel = () => screen.queryByRole('region', { name: /contextual actions$/ });
const jsonViewer = () => screen.queryByRole('tab', { name: 'Pretty' });
// The smart actions have a "Copy" of their own.
const footerButton = (name: string) =>
  within(dialog().querySelector(':scope > footer') as HTMLElement).getByRole('button', { name });

describe('ClipModal', () => {
  test('an image shows the stored image and nothing else', () => {
    renderModal(
      storedClip({
        rawContent: '{"a": 1}',
        title: 'Screenshot',
        contentType: 'image',
        imagePath: '/data/images/x.png',
      }),
    );
    expect(screen.getByRole('img', { name: 'Screenshot' }).getAttribute('src')).toBe(
      'asset://localhost/%2Fdata%2Fimages%2Fx.png',
    );
    expect(actionsPanel()).toBeNull();
    expect(jsonViewer()).toBeNull();
  });

  test('a JSON clip shows the JSON viewer instead of its text and smart actions', () => {
    renderModal(storedClip({ rawContent: '{"name": "scrivlet", "tags": [1, 2]}' }));
    expect(jsonViewer()).toBeTruthy();
    expect(actionsPanel()).toBeNull();
  });

  test('a sensitive clip shows its title, text and preview masked until revealed', async () => {
    const { user } = renderModal(
      storedClip({
        rawContent: '482913',
        title: '482913',
        contentType: 'otp',
        isSensitive: true,
        lastCopiedAt: '2024-04-30T18:05:00.000Z',
      }),
    );
    expect(dialog().textContent).toContain('Tuesday, April 30, 2024');
    expect(dialog().textContent).toContain('2:05');
    expect(screen.getByRole('heading', { name: '•••••3' })).toBeTruthy();
    expect(screen.getByText('One-time code · •••••3')).toBeTruthy();
    expect(actionsPanel()).toBeTruthy();
    expect(dialog().textContent).not.toContain('482913');

    const reveal = screen.getByRole('button', { name: 'Reveal', pressed: false });
    await user.click(reveal);
    expect(screen.getByRole('heading', { name: '482913' })).toBeTruthy();
    expect(actionsPanel()?.textContent).toContain('482913');
    expect(reveal.getAttribute('aria-pressed')).toBe('true');
    await user.click(reveal);
    expect(dialog().textContent).not.toContain('482913');
  });

  test('an empty title reads "Untitled"', () => {
    renderModal(storedClip({ rawContent: 'plain words', title: '' }));
    expect(screen.getByRole('heading', { name: 'Untitled' })).toBeTruthy();
  });

  test('"Copy" copies and bumps the clip and leaves the modal open', async () => {
    const clip = storedClip({ rawContent: 'copy me', lastCopiedAt: minutesAgo(30) });
    const { user, onClose, clipboard, state } = renderModal(clip);

    await user.click(footerButton('Copy'));

    await vi.waitFor(() => expect(state().toast).toBe('Copied'));
    expect(clipboard.text).toBe('copy me');
    expect(state().clips[0]?.copyCount).toBe(2);
    expect(onClose).not.toHaveBeenCalled();
    expect(dialog()).toBeTruthy();
  });

  test.each([
    ['a sensitive clip copy as a secret', true, { secret: true, clearAfterSeconds: 30 }],
    ['any other clip copy as plain text', false, undefined],
  ])('the smart actions of %s', async (_, isSensitive, options) => {
    const url = 'https://example.com/reset?token=abc&utm_source=mail';
    const { user, clipboard } = renderModal(storedClip({ rawContent: url, isSensitive }));
    const panel = actionsPanel() as HTMLElement;

    await user.click(within(panel).getByRole('button', { name: /^Clean URL/ }));
    await vi.waitFor(() => expect(clipboard.text).toBe('https://example.com/reset?token=abc'));
    expect(clipboard.writeOptions).toEqual(options);
  });

  test('"Delete" hands the clip to the shell; a trashed clip shows no modal', async () => {
    const clip = storedClip({ rawContent: 'delete me' });
    const { user, onDelete, store } = renderModal(clip);

    await user.click(footerButton('Delete'));
    expect(onDelete.mock.calls).toEqual([[clip.id]]);

    await act(() => store.getState().moveToTrash(clip.id));
    expect(screen.queryByRole('dialog')).toBeNull();
  });

  test('pressing the mouse on the backdrop closes, inside the dialog does not', () => {
    const { onClose } = renderModal(storedClip({ rawContent: 'text' }));
    fireEvent.mouseDown(dialog());
    expect(onClose).not.toHaveBeenCalled();
    fireEvent.mouseDown(dialog().parentElement as HTMLElement);
    expect(onClose).toHaveBeenCalledOnce();
  });
});
