// @vitest-environment jsdom
import { cleanup, render, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, describe, expect, test } from 'vitest';
import { JsonInlineView } from './JsonInlineView';

afterEach(cleanup);

const DOCUMENT =
  '{\n  "user": {"name": "Ada \\"A\\"", "tags": ["x"]},\n  "empty": {},\n  "n": null\n}';

const item = (name: RegExp | string) => screen.getByRole('treeitem', { name });
const rowText = (name: RegExp | string) =>
  item(name).querySelector('.json-node__row')?.textContent?.trim();

describe('the tree', () => {
  test('only the root starts expanded; a toggle opens one container and names the change', async () => {
    const user = userEvent.setup();
    render(<JsonInlineView text={DOCUMENT} />);

    const tree = screen.getByRole('tree');
    expect(item('root Object(3)').getAttribute('aria-expanded')).toBe('true');
    expect(
      within(tree)
        .getAllByRole('treeitem')
        .map((node) => node.textContent),
    ).toEqual([
      'rootobjectObject(3)userobjectObject(2)emptyobjectObject(0)nnullnull',
      'userobjectObject(2)',
      'emptyobjectObject(0)',
      'nnullnull',
    ]);
    expect(item(/^user/).getAttribute('aria-expanded')).toBe('false');
    expect(item(/^n /).hasAttribute('aria-expanded')).toBe(false);

    await user.click(screen.getByRole('button', { name: 'Expand user' }));
    expect(item(/^user/).getAttribute('aria-expanded')).toBe('true');
    expect(screen.getByRole('button', { name: 'Collapse user' })).toBeTruthy();
    expect(rowText(/^name/)).toBe('namestring"Ada \\"A\\""');
    expect(item(/^tags/).getAttribute('aria-expanded')).toBe('false');

    await user.click(screen.getByRole('button', { name: 'Expand tags' }));
    expect(rowText(/^\[0\]/)).toBe('[0]string"x"');
    expect(within(item(/^user/)).getAllByRole('group')).toHaveLength(2);
  });

  test('an empty object has a toggle that reveals no children', async () => {
    const user = userEvent.setup();
    render(<JsonInlineView text="{}" />);
    await user.click(screen.getByRole('button', { name: 'Collapse root' }));
    await user.click(screen.getByRole('button', { name: 'Expand root' }));
    expect(item('root Object(0)').getAttribute('aria-expanded')).toBe('true');
    expect(screen.getAllByRole('treeitem')).toHaveLength(1);
  });

  test('children are indented 13 pixels per level', async () => {
    const user = userEvent.setup();
    render(<JsonInlineView text='{"a": {"b": 1}}' />);
    await user.click(screen.getByRole('button', { name: 'Expand a' }));
    const indents = screen
      .getAllByRole('treeitem')
      .map((node) => node.querySelector<HTMLElement>('.json-node__row')?.style.paddingInlineStart);
    expect(indents).toEqual(['0', '13px', '26px']);
  });
});

describe('the tabs', () => {
  test('"Pretty" comes first; "Raw" shows the text unchanged', async () => {
    const user = userEvent.setup();
    render(<JsonInlineView text={DOCUMENT} />);
    const viewer = screen.getByRole('region', { name: 'JSON response viewer' });
    expect(screen.getByRole('tab', { name: 'Pretty' }).getAttribute('aria-selected')).toBe('true');

    await user.click(screen.getByRole('tab', { name: 'Raw' }));
    expect(screen.queryByRole('tree')).toBeNull();
    expect(within(viewer).getByRole('tabpanel').textContent).toBe(DOCUMENT);

    await user.keyboard('{ArrowLeft}');
    expect(screen.getByRole('tab', { name: 'Pretty' }).getAttribute('aria-selected')).toBe('true');
    expect(screen.getByRole('tree')).toBeTruthy();
  });

  test("invalid JSON shows only the raw text with the parser's message", () => {
    render(<JsonInlineView text="[::1]" />);
    expect(screen.getAllByRole('tab').map((tab) => tab.textContent)).toEqual(['Raw']);
    expect(screen.getByRole('tab').getAttribute('aria-selected')).toBe('true');
    expect(screen.getByText(/^Invalid JSON · /).textContent).toContain('not valid JSON');
    expect(screen.getByRole('tabpanel').textContent).toBe('[::1]');
    expect(screen.queryByRole('region', { name: 'JSON response viewer' })).toBeNull();
  });
});
