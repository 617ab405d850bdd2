// @vitest-environment jsdom
import { beforeEach, describe, expect, test } from 'vitest';
import { defaultSettings, loadSettings, readNumberSetting, saveSettings } from './settings';
import type { NumberSetting } from './settings';

const KEY = 'scrivlet:settings:v1';

beforeEach(() => localStorage.clear());

describe('loadSettings', () => {
  test.each<[string, unknown, number]>([
    ['24', 24, 1000],
    ['25', 25, 25],
    ['25.9', 25.9, 25],
    ['the text "500"', '500', 1000],
    ['a very large number', 1e12, 1e12],
    ['null', null, 1000],
  ])('a stored maxClips of %s loads as %s', (_, stored, loaded) => {
    localStorage.setItem(KEY, JSON.stringify({ maxClips: stored }));
    expect(loadSettings().maxClips).toBe(loaded);
  });

  test('missing keys get their defaults; stored and unknown keys are kept', () => {
    localStorage.setItem(KEY, JSON.stringify({ startMonitoring: false, futureKey: [1] }));
    expect(loadSettings()).toEqual({ ...defaultSettings, startMonitoring: false, futureKey: [1] });
  });

  test.each([
    ['nothing stored', undefined],
    ['an empty text', ''],
    ['invalid JSON', '{"maxClips": 30'],
    ['JSON null', 'null'],
    ['a JSON text', '"abc"'],
    ['a JSON array', '[false]'],
  ])('%s loads the defaults and stays stored as it was', (_, stored) => {
    if (stored !== undefined) localStorage.setItem(KEY, stored);
    expect(loadSettings()).toEqual(defaultSettings);
    expect(localStorage.getItem(KEY)).toBe(stored ?? null);
  });
});

test('saveSettings writes the whole record, unvalidated, for the next load', () => {
  saveSettings({ ...defaultSettings, maxClips: 10, theme: 'dark' });
  expect(JSON.parse(localStorage.getItem(KEY) ?? '')).toMatchObject({
    maxClips: 10,
    theme: 'dark',
  });
  expect(loadSettings()).toMatchObject({ maxClips: 1000, theme: 'dark' });
});

describe('readNumberSetting', () => {
  test.each<[NumberSetting, string, number | string]>([
    ['maxClips', '25', 25],
    ['maxClips', ' 300 ', 300],
    ['maxClips', '24', 'Enter a whole number of at least 25.'],
    ['maxClips', '25.5', 'Enter a whole number of at least 25.'],
    ['maxClips', '', 'Enter a whole number of at least 25.'],
    ['retentionDays', '1', 1],
    ['retentionDays', '0', 'Enter a whole number of days, at least 1.'],
    ['retentionDays', '-3', 'Enter a whole number of days, at least 1.'],
    ['retentionDays', '1e3', 'Enter a whole number of days, at least 1.'],
    ['clearSecretAfterSeconds', '0', 0],
    ['clearSecretAfterSeconds', '86400', 86400],
    ['clearSecretAfterSeconds', '86401', 'Enter a whole number of seconds from 0 to 86400.'],
    ['clearSecretAfterSeconds', '-1', 'Enter a whole number of seconds from 0 to 86400.'],
    ['clearSecretAfterSeconds', '4294967296', 'Enter a whole number of seconds from 0 to 86400.'],
  ])('%s typed as %j reads as %j', (key, text, expected) => {
    expect(readNumberSetting(key, text)).toEqual(
      typeof expected === 'number' ? { value: expected } : { problem: expected },
    );
  });
});
