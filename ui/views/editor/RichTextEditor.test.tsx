// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useState } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { RichTextEditor } from './RichTextEditor';

const RICH = 'scrivlet:rich:v1:';

/** An owner that holds the value and passes every report back in, as the real owners do. */
function Owner({ initial, onChange }: { initial: string; onChange: (body: string) => void }) {
  const [value, setValue] = useState(initial);
  return (
    <RichTextEditor
      value={value}
      onChange={(body) => {
        setValue(body);
        onChange(body);
      }}
      placeholder="Write anything…"
      ariaLabel="Sticky note"
    />
  );
}

function renderOwner(initial: string) {
  const onChange = vi.fn<(body: string) => void>();
  render(<Owner initial={initial} onChange={onChange} />);
  const surface = screen.getByRole('textbox', { name: 'Sticky note' });
  return { surface, onChange, lastBody: () => onChange.mock.lastCall?.[0] };
}

// jsdom focuses only elements with a tab index, whatever their editability.
function focus(surface: HTMLElement): void {
  surface.tabIndex = 0;
  surface.focus();
}

/** Selects a part of the surface's first text node. */
function selectText(surface: HTMLElement, start: number, end: number): void {
  focus(surface);
  const text = surface.firstChild as Text;
  const range = document.createRange();
  range.setStart(text, start);
  range.setEnd(text, end);
  document.getSelection()?.removeAllRanges();
  document.getSelection()?.addRange(range);
}

function caretAtEnd(surface: HTMLElement): void {
  focus(surface);
  const range = document.createRange();
  range.selectNodeContents(surface);
  range.collapse(false);
  document.getSelection()?.removeAllRanges();
  document.getSelection()?.addRange(range);
}

afterEach(cleanup);

describe('RichTextEditor', () => {
  it('loads a plain body line by line and reports typing as a rich body', async () => {
    const { surface, lastBody } = renderOwner('one\ntwo');
    expect(surface.innerHTML).toBe('one<br>two');

    caretAtEnd(surface);
    await userEvent.keyboard('!');

    expect(lastBody()).toBe(`${RICH}one<br>two!`);
  });

  it('reports an emptied surface as the empty body', async () => {
    const { surface, lastBody } = renderOwner('gone');
    selectText(surface, 0, 4);
    await userEvent.keyboard('{Backspace}');
    expect(lastBody()).toBe('');
  });

  it('applies a toolbar button to the selection the surface keeps', async () => {
    const { surface, lastBody } = renderOwner('abc');
    selectText(surface, 1, 2);

    await userEvent.click(screen.getByRole('button', { name: 'Bold (Ctrl+B)' }));
    expect(lastBody()).toBe(`${RICH}a<strong>b</strong>c`);

    await userEvent.click(screen.getByRole('button', { name: 'Bold (Ctrl+B)' }));
    expect(lastBody()).toBe(`${RICH}abc`);
  });

  it('formats what is typed after bold at a caret, without the anchor in the body', async () => {
    const { surface, lastBody } = renderOwner('ab');
    caretAtEnd(surface);

    await userEvent.keyboard('{Control>}b{/Control}x');

    expect(lastBody()).toBe(`${RICH}ab<strong>x</strong>`);
    expect(surface.querySelector('strong')?.textContent).toBe('\u200bx');
  });

  it.each([
    ['Command-B', { key: 'b', code: 'KeyB', metaKey: true }, '<strong>b</strong>'],
    ['Control-I', { key: 'I', code: 'KeyI', ctrlKey: true }, '<em>b</em>'],
    ['Control-Shift-X', { key: 'X', code: 'KeyX', ctrlKey: true, shiftKey: true }, '<s>b</s>'],
    [
      'Command-Shift-8 where the key prints "!"',
      { key: '!', code: 'Digit8', metaKey: true, shiftKey: true },
      '<ul><li>b</li></ul>',
    ],
    [
      'Control-Shift-7 where the key prints "è"',
      { key: 'è', code: 'Digit7', ctrlKey: true, shiftKey: true },
      '<ol><li>b</li></ol>',
    ],
  ])('%s formats the selection and suppresses the default', (_, key, markup) => {
    const { surface, lastBody } = renderOwner('abc');
    selectText(surface, 1, 2);

    const notPrevented = fireEvent.keyDown(surface, key);

    expect(notPrevented).toBe(false);
    expect(lastBody()).toBe(`${RICH}a${markup}c`);
  });

  it('leaves other keys with a modifier alone', () => {
    const { surface, onChange } = renderOwner('abc');
    expect(fireEvent.keyDown(surface, { key: '8', code: 'Digit8', ctrlKey: true })).toBe(true);
    expect(onChange).not.toHaveBeenCalled();
  });

  it('pastes only the plain text, with CRLF lines as line breaks', () => {
    const { surface, lastBody } = renderOwner('ac');
    selectText(surface, 1, 1);
    const forms: Record<string, string> = { 'text/plain': 'b1\r\nb2', 'text/html': '<b>b1</b>' };

    const notPrevented = fireEvent.paste(surface, {
      clipboardData: { getData: (type: string) => forms[type] ?? '' },
    });

    expect(notPrevented).toBe(false);
    expect(lastBody()).toBe(`${RICH}ab1<br>b2c`);
  });

  it('keeps the surface on the echo of its own report and reloads on another value', async () => {
    const onChange = vi.fn<(body: string) => void>();
    const props = { onChange, placeholder: 'Write…', ariaLabel: 'Note text' };
    const { rerender } = render(<RichTextEditor value="ab" {...props} />);
    const surface = screen.getByRole('textbox', { name: 'Note text' });
    caretAtEnd(surface);
    await userEvent.keyboard('{Control>}b{/Control}');
    const reported = onChange.mock.lastCall?.[0] ?? '';

    rerender(<RichTextEditor value={reported} {...props} />);
    expect(surface.querySelector('strong')?.textContent).toBe('\u200b');

    rerender(<RichTextEditor value="other note" {...props} />);
    expect(surface.innerHTML).toBe('other note');
  });
});
