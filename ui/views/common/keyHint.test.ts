import { describe, expect, test } from 'vitest';
import { keyHint, runsOnMac } from './keyHint';
import type { HintStyle } from './keyHint';

describe('runsOnMac', () => {
  test.each([
    [{ platform: 'MacIntel' }, true],
    [{ platform: 'Linux x86_64' }, false],
    [{ platform: '' }, false],
    [{ platform: 'Win32' }, false],
    [{ platform: 'iPad' }, true],
    [{ platform: '', userAgentData: { platform: 'macOS' } }, true],
    [{ platform: 'MacIntel', userAgentData: { platform: 'Linux' } }, false],
  ])('%o → %s', (nav, mac) => {
    expect(runsOnMac(nav)).toBe(mac);
  });
});

// On a Mac each style writes the product's own texts; elsewhere they all read alike.
describe('keyHint', () => {
  test.each<[string, HintStyle, string, string]>([
    ['CommandOrControl+1', 'glyphs', '⌘1', 'Ctrl+1'],
    ['CommandOrControl+K', 'spacedGlyphs', '⌘ K', 'Ctrl+K'],
    ['CommandOrControl+Shift+Comma', 'words', 'Shift + Command + ,', 'Ctrl+Shift+,'],
    ['CommandOrControl+Shift+Space', 'words', 'Shift + Command + Space', 'Ctrl+Shift+Space'],
    ['CommandOrControl+B', 'menuWords', 'Command-B', 'Ctrl+B'],
    ['CommandOrControl+Shift+X', 'menuWords', 'Command-Shift-X', 'Ctrl+Shift+X'],
    ['Super+Alt+Period', 'glyphs', '⌥⌘.', 'Super+Alt+.'],
    ['Control+Shift+V', 'words', 'Control + Shift + V', 'Ctrl+Shift+V'],
    ['Control+Alt+Minus', 'words', 'Control + Option + -', 'Ctrl+Alt+-'],
    ['Super+Shift+Semicolon', 'words', 'Shift + Command + ;', 'Super+Shift+;'],
    ['F5', 'words', 'F5', 'F5'],
  ])('%s as %s', (accelerator, style, mac, other) => {
    expect(keyHint(accelerator, style, true)).toBe(mac);
    expect(keyHint(accelerator, style, false)).toBe(other);
  });
});
