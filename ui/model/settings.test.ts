// @vitest-environment jsdom
import { beforeEach, describe, expect, test } from 'vitest';
import {
  defaultSettings,
  isExcludedApplication,
  loadSettings,
  readNumberSetting,
  saveSettings,
} from './settings';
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

describe('excluded applications', () => {
  test.each<[string, unknown, string | undefined, boolean]>([
    ['the same name', ['KeePassXC'], 'KeePassXC', true],
    ['the name in another case', ['keepassxc'], 'KeePassXC', true],
    ['an entry with blanks around it', [' Bitwarden '], 'bitwarden', true],
    ['one entry among others', ['Firefox', 'XTerm'], 'xterm', true],
    ['a part of the name', ['Pass'], 'KeePassXC', false],
    ['a longer name', ['Secrets'], 'org.gnome.World.Secrets', false],
    ['an unknown source', ['KeePassXC'], undefined, false],
    ['entries that are not names', [null, 3, { name: 'KeePassXC' }], 'KeePassXC', false],
    ['a list that is no list', 'KeePassXC', 'KeePassXC', false],
  ])('%s: %j and %j → %s', (_, excludedApplications, source, excluded) => {
    expect(isExcludedApplication({ excludedApplications } as never, source)).toBe(excluded);
  });

  test('a new user starts with the password managers left out, by their window names', () => {
    const settings = loadSettings();
    for (const name of ['KeePassXC', 'keepassxc', 'Bitwarden', '1Password', 'Secrets'])
      expect(isExcludedApplication(settings, name)).toBe(true);
    expect(isExcludedApplication(settings, 'org.gnome.World.Secrets')).toBe(true);
    expect(isExcludedApplication(settings, 'Firefox')).toBe(false);
  });

  test('a list the user emptied stays empty', () => {
    localStorage.setItem(KEY, JSON.stringify({ excludedApplications: [] }));
    expect(isExcludedApplication(loadSettings(), 'KeePassXC')).toBe(false);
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
