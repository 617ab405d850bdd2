import { describe, expect, test } from 'vitest';
import { captureKeys } from './keyCapture';
import type { Capture, PressedKeys } from './keyCapture';

const NONE = { ctrlKey: false, altKey: false, shiftKey: false, metaKey: false };

function press(code: string, held: Partial<PressedKeys> = {}): PressedKeys {
  return { ...NONE, code, ...held };
}

describe('captureKeys', () => {
  test.each<[string, PressedKeys, Capture]>([
    [
      'Super+Shift+V',
      press('KeyV', { metaKey: true, shiftKey: true }),
      { accelerator: 'Super+Shift+V' },
    ],
    [
      'Ctrl+Alt+J',
      press('KeyJ', { ctrlKey: true, altKey: true }),
      { accelerator: 'Control+Alt+J' },
    ],
    [
      'Shift+1 stays 1',
      press('Digit1', { ctrlKey: true, shiftKey: true }),
      { accelerator: 'Control+Shift+1' },
    ],
    [
      'Super+Shift+,',
      press('Comma', { metaKey: true, shiftKey: true }),
      { accelerator: 'Super+Shift+Comma' },
    ],
    ['Alt+F12', press('F12', { altKey: true }), { accelerator: 'Alt+F12' }],
    ['Ctrl+arrow', press('ArrowLeft', { ctrlKey: true }), { accelerator: 'Control+Left' }],
    ['a modifier alone', press('ShiftLeft', { shiftKey: true }), { waiting: true }],
    ['Super alone', press('MetaLeft', { metaKey: true }), { waiting: true }],
    ['Escape', press('Escape'), { cancelled: true }],
    [
      'Ctrl+Escape is a combination',
      press('Escape', { ctrlKey: true }),
      { accelerator: 'Control+Escape' },
    ],
    ['a bare key', press('KeyV'), { problem: 'Hold Ctrl, Alt or Super with the key.' }],
    [
      'Shift alone with a key',
      press('KeyV', { shiftKey: true }),
      { problem: 'Hold Ctrl, Alt or Super with the key.' },
    ],
    [
      'a key the core cannot name',
      press('NumpadAdd', { ctrlKey: true }),
      { problem: 'This key cannot be part of a shortcut.' },
    ],
  ])('%s', (_, keys, capture) => {
    expect(captureKeys(keys)).toEqual(capture);
  });

  test('Super seen only as a key held down still counts', () => {
    expect(captureKeys(press('KeyN', { shiftKey: true }), true)).toEqual({
      accelerator: 'Super+Shift+N',
    });
  });
});
