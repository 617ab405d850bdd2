import { useState } from 'react';
import type { ReactNode } from 'react';
import { ArrowLeft, FolderOpen, Trash2 } from 'lucide-react';
import { isDesktopShell, openDataFolder } from '../../bridge';
import { useShellCapabilities } from '../common/useShellCapabilities';
import { useHistory } from '../historyContext';
import { ExcludedApplications } from './ExcludedApplications';
import { ShortcutsNotice } from './ShortcutsNotice';
import { Choice, ControlRow, NumberInput, NumberRow, ToggleRow } from './SettingControls';
import { ShortcutRows } from './ShortcutRows';
import { StartAtLoginRow } from './StartAtLoginRow';

const THEMES = [
  ['system', 'System'],
  ['light', 'Light'],
  ['dark', 'Dark'],
] as const;

const SECRET_LIFETIMES: readonly (readonly [number, string])[] = [
  [30, '30 seconds'],
  [60, '1 minute'],
  [120, '2 minutes'],
  [300, '5 minutes'],
  [900, '15 minutes'],
  [3600, '1 hour'],
];

/** Proposed when the user switches from keeping clips forever to a number of days. */
const PROPOSED_DAYS = 30;

function Group({ title, children }: { title: string; children: ReactNode }) {
  return (
    <section className="settings-group" aria-label={title}>
      <h2 className="settings-group__heading">{title}</h2>
      <div className="settings-group__rows">{children}</div>
    </section>
  );
}

function RetentionRow() {
  const stored = useHistory((state) => state.settings.retentionDays);
  const updateSettings = useHistory((state) => state.updateSettings);
  const [byDays, setByDays] = useState(stored !== null);
  const days = typeof stored === 'number' ? stored : PROPOSED_DAYS;
  const choose = (limited: boolean): void => {
    setByDays(limited);
    updateSettings({ retentionDays: limited ? days : null });
  };
  return (
    <ControlRow
      label="Keep clips"
      note="Older clips move to the Trash, counted from their last copy; notes always stay."
    >
      <Choice
        label="Keep clips"
        value={byDays ? 'days' : 'forever'}
        options={[
          ['forever', 'Forever'],
          ['days', 'For a number of days'],
        ]}
        onChoose={(choice) => choose(choice === 'days')}
      />
      {byDays && (
        <NumberInput name="retentionDays" label="Days to keep clips" initial={days} unit="days" />
      )}
    </ControlRow>
  );
}

function SecretLifetimeRow() {
  const seconds = useHistory((state) => state.settings.defaultSensitiveExpirySeconds);
  const updateSettings = useHistory((state) => state.updateSettings);
  const known = SECRET_LIFETIMES.some(([option]) => option === seconds);
  return (
    <ControlRow
      label="Secrets last"
      note="Keys, tokens and connection strings; one-time codes, card numbers and passwords go sooner."
    >
      <select
        className="settings-select"
        aria-label="Secrets last"
        value={seconds}
        onChange={(event) =>
          updateSettings({ defaultSensitiveExpirySeconds: Number(event.target.value) })
        }
      >
        {!known && <option value={seconds}>{seconds} seconds</option>}
        {SECRET_LIFETIMES.map(([option, text]) => (
          <option key={option} value={option}>
            {text}
          </option>
        ))}
      </select>
    </ControlRow>
  );
}

export interface SettingsScreenProps {
  onBack(): void;
  onOpenTrash(): void;
  onClearHistory(): void;
}

/** Every setting, saved as it changes. */
export function SettingsScreen({ onBack, onOpenTrash, onClearHistory }: SettingsScreenProps) {
  const theme = useHistory((state) => state.settings.theme);
  const maxClips = useHistory((state) => state.settings.maxClips);
  const clearSecretAfter = useHistory((state) => state.settings.clearSecretAfterSeconds);
  const updateSettings = useHistory((state) => state.updateSettings);
  const capabilities = useShellCapabilities();
  const [folderProblem, setFolderProblem] = useState<string>();
  const openFolder = (): void => {
    setFolderProblem(undefined);
    openDataFolder().catch((failure: unknown) => setFolderProblem(String(failure)));
  };

  return (
    <div className="settings">
      <header className="settings__header">
        <button type="button" className="home-button" onClick={onBack}>
          <ArrowLeft size={16} aria-hidden="true" />
          Back
        </button>
        <h1 className="settings__heading">Settings</h1>
      </header>

      <Group title="General">
        <StartAtLoginRow />
        <ToggleRow
          name="startMonitoring"
          label="Monitor the clipboard"
          note="Records what you copy from the moment Scrivlet starts."
        />
        <ToggleRow
          name="minimizeToTray"
          label="Minimise to tray"
          note="Closing the window keeps Scrivlet in the tray; when off, closing quits."
        />
        <ToggleRow
          name="showSourceApplication"
          label="Show source application"
          note="Names the application a copy came from, when it is known."
        />
        <ToggleRow
          name="pasteAfterCopy"
          label="Paste after copy"
          note="Enter in the clipboard list also pastes into the application you came from."
        />
        <ControlRow label="Theme">
          <Choice
            label="Theme"
            value={theme === 'light' || theme === 'dark' ? theme : 'system'}
            options={THEMES}
            onChoose={(choice) => updateSettings({ theme: choice })}
          />
        </ControlRow>
      </Group>

      <Group title="History">
        <NumberRow
          name="maxClips"
          label="Maximum clips"
          initial={maxClips}
          note="Beyond it the oldest clips move to the Trash; favourites, snippets and notes do not count."
        />
        <RetentionRow />
        <ToggleRow
          name="keepFavorites"
          label="Keep favourites"
          note="Favourites never leave by the limit or by age."
        />
        <ToggleRow
          name="keepSnippets"
          label="Keep snippets"
          note="Snippets never leave by the limit or by age."
        />
        <ToggleRow name="saveImages" label="Save images" note="Records copied images too." />
        <div className="settings-actions">
          <button
            type="button"
            className="home-button home-button--danger"
            onClick={onClearHistory}
          >
            Clear history
          </button>
          <button type="button" className="home-button" onClick={onOpenTrash}>
            <Trash2 size={16} aria-hidden="true" />
            Trash
          </button>
        </div>
      </Group>

      <Group title="Privacy">
        <ToggleRow
          name="sensitiveDetection"
          label="Detect sensitive content"
          note="Masks passwords, keys and codes, and deletes them after a short time."
        />
        <SecretLifetimeRow />
        <NumberRow
          name="clearSecretAfterSeconds"
          label="Clear copied secrets after"
          initial={clearSecretAfter}
          unit="seconds"
          note="A password or secret copied from Scrivlet leaves the clipboard then, unless something else was copied since; 0 keeps it."
        />
        <ControlRow
          label="Excluded applications"
          note="What you copy in these applications is not recorded."
        >
          <ExcludedApplications />
        </ControlRow>
      </Group>

      <Group title="Shortcuts">
        {/* Keys that no program can grab here are bound in the desktop's own settings. */}
        {capabilities?.globalShortcuts === false ? <ShortcutsNotice /> : <ShortcutRows />}
      </Group>

      <Group title="Search">
        <ToggleRow
          name="regexSearch"
          label="Regular-expression search"
          note="The clipboard search reads what you type as a regular expression."
        />
      </Group>

      <Group title="About">
        <ControlRow label="Version">
          <span className="settings-value">Scrivlet {__APP_VERSION__}</span>
        </ControlRow>
        <ControlRow
          label="Data folder"
          note="Your history, notes and images, kept on this device only."
        >
          <button
            type="button"
            className="home-button"
            onClick={openFolder}
            disabled={!isDesktopShell()}
            title={isDesktopShell() ? undefined : 'The data folder opens from the desktop app.'}
          >
            <FolderOpen size={16} aria-hidden="true" />
            Open
          </button>
          {folderProblem && (
            <span className="settings-number__problem" role="alert">
              {folderProblem}
            </span>
          )}
        </ControlRow>
      </Group>
    </div>
  );
}
