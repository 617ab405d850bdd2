// The user's settings, kept in the page's local storage in both modes.

import type { WriteTextOptions } from '../bridge';
import { DEFAULT_SENSITIVE_SECONDS } from '../detection';
import { pageStorage } from './pageStorage';

export interface Settings {
  theme: string;
  startMonitoring: boolean;
  minimizeToTray: boolean;
  maxClips: number;
  retentionDays: number | null;
  keepFavorites: boolean;
  keepSnippets: boolean;
  sensitiveDetection: boolean;
  defaultSensitiveExpirySeconds: number;
  excludedApplications: string[];
  saveImages: boolean;
  regexSearch: boolean;
  showSourceApplication: boolean;
  /** After a copy from the clipboard list, paste into the application the user came from. */
  pasteAfterCopy: boolean;
  /** How long a password copied by Scrivlet stays on the clipboard; 0 keeps it. */
  clearSecretAfterSeconds: number;
  /** Keys this version does not know are carried along untouched. */
  [key: string]: unknown;
}

export const SETTINGS_KEY = 'scrivlet:settings:v1';

/**
 * KeePassXC, Bitwarden and 1Password name their windows so; GNOME Secrets goes by its
 * program, "secrets", or by its application id where that names the window.
 */
export const PASSWORD_MANAGERS = [
  'KeePassXC',
  'Bitwarden',
  '1Password',
  'secrets',
  'org.gnome.World.Secrets',
] as const;
const MIN_MAX_CLIPS = 25;

export const defaultSettings: Readonly<Settings> = Object.freeze({
  theme: 'system',
  startMonitoring: true,
  minimizeToTray: true,
  maxClips: 1000,
  retentionDays: null,
  keepFavorites: true,
  keepSnippets: true,
  sensitiveDetection: true,
  defaultSensitiveExpirySeconds: DEFAULT_SENSITIVE_SECONDS,
  // Password managers, by the names their windows give (WM_CLASS) on Linux desktops.
  excludedApplications: [...PASSWORD_MANAGERS],
  saveImages: true,
  regexSearch: false,
  showSourceApplication: true,
  pasteAfterCopy: true,
  clearSecretAfterSeconds: 30,
});

/** A day: longer than anyone keeps a copied password on purpose, and within the shell's range. */
const MAX_SECRET_DELAY = 86_400;

interface NumberField {
  least: number;
  most?: number;
  problem: string;
}

/** The settings typed as numbers, with the range each accepts and what is said otherwise. */
const NUMBER_FIELDS = {
  maxClips: { least: MIN_MAX_CLIPS, problem: `Enter a whole number of at least ${MIN_MAX_CLIPS}.` },
  retentionDays: { least: 1, problem: 'Enter a whole number of days, at least 1.' },
  clearSecretAfterSeconds: {
    least: 0,
    most: MAX_SECRET_DELAY,
    problem: `Enter a whole number of seconds from 0 to ${MAX_SECRET_DELAY}.`,
  },
} satisfies Record<string, NumberField>;

export type NumberSetting = keyof typeof NUMBER_FIELDS;

/** The whole number typed into a settings field, or why it cannot be saved. */
export function readNumberSetting(
  key: NumberSetting,
  text: string,
): { value: number } | { problem: string } {
  const { least, most = Number.MAX_SAFE_INTEGER, problem }: NumberField = NUMBER_FIELDS[key];
  const value = /^\s*\d+\s*$/.test(text) ? Number(text) : NaN;
  return Number.isSafeInteger(value) && value >= least && value <= most ? { value } : { problem };
}

function isWholeNumberFrom(value: unknown, least: number): value is number {
  return typeof value === 'number' && Number.isSafeInteger(value) && value >= least;
}

/** Days a clip is kept after it was last copied; nothing for "forever" or a value unfit to use. */
export function retentionDays(settings: Pick<Settings, 'retentionDays'>): number | undefined {
  return isWholeNumberFrom(settings.retentionDays, 1) ? settings.retentionDays : undefined;
}

/** Whether closing the window keeps Scrivlet in the tray; anything but false does. */
export function minimizesToTray(settings: Partial<Pick<Settings, 'minimizeToTray'>>): boolean {
  return settings.minimizeToTray !== false;
}

/** Whether copies from the application are left out; names are compared without case. */
export function isExcludedApplication(
  settings: Partial<Pick<Settings, 'excludedApplications'>>,
  sourceApplication: string | undefined,
): boolean {
  const excluded: unknown = settings.excludedApplications;
  if (sourceApplication === undefined || !Array.isArray(excluded)) return false;
  const source = sourceApplication.trim().toLocaleLowerCase();
  return excluded.some(
    (entry) => typeof entry === 'string' && entry.trim().toLocaleLowerCase() === source,
  );
}

/** The lifetime of a secret whose kind has none of its own. */
export function sensitiveLifetime(
  settings: Partial<Pick<Settings, 'defaultSensitiveExpirySeconds'>>,
): number {
  const seconds = settings.defaultSensitiveExpirySeconds;
  return isWholeNumberFrom(seconds, 1) ? seconds : DEFAULT_SENSITIVE_SECONDS;
}

/** How Scrivlet writes a secret to the clipboard: marked, and cleared after the user's delay. */
export function secretCopy(
  settings: Partial<Pick<Settings, 'clearSecretAfterSeconds'>>,
): WriteTextOptions {
  const seconds = settings.clearSecretAfterSeconds;
  return {
    secret: true,
    clearAfterSeconds:
      isWholeNumberFrom(seconds, 0) && seconds <= MAX_SECRET_DELAY
        ? seconds
        : defaultSettings.clearSecretAfterSeconds,
  };
}

function validMaxClips(value: unknown): number {
  return typeof value === 'number' && Number.isFinite(value) && value >= MIN_MAX_CLIPS
    ? Math.floor(value)
    : defaultSettings.maxClips;
}

/** Never fails: anything unreadable yields the defaults and stays stored as it is. */
export function loadSettings(storage = pageStorage()): Settings {
  try {
    const text = storage?.getItem(SETTINGS_KEY);
    if (!text) return { ...defaultSettings };
    const stored: unknown = JSON.parse(text);
    // Only an object holds settings; spreading a string or an array would invent keys.
    if (typeof stored !== 'object' || stored === null || Array.isArray(stored)) {
      return { ...defaultSettings };
    }
    const record = stored as Record<string, unknown>;
    return { ...defaultSettings, ...record, maxClips: validMaxClips(record.maxClips) };
  } catch {
    return { ...defaultSettings };
  }
}

/** Writes the record as given; a storage failure reaches the caller. */
export function saveSettings(settings: Settings, storage = pageStorage()): void {
  if (storage === null) throw new Error('Local storage is unavailable');
  storage.setItem(SETTINGS_KEY, JSON.stringify(settings));
}
