// The user's settings, kept in the page's local storage in both modes.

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
  /** Keys this version does not know are carried along untouched. */
  [key: string]: unknown;
}

export const SETTINGS_KEY = 'scrivlet:settings:v1';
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
  defaultSensitiveExpirySeconds: 300,
  excludedApplications: [],
  saveImages: true,
  regexSearch: false,
  showSourceApplication: true,
});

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
