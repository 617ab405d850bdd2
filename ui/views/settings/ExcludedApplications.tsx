import { useState } from 'react';
import type { FormEvent } from 'react';
import { X } from 'lucide-react';
import { useHistory } from '../historyContext';

/** The applications whose copies are not recorded: names compared without regard to case. */
export function ExcludedApplications() {
  const stored = useHistory((state) => state.settings.excludedApplications);
  const updateSettings = useHistory((state) => state.updateSettings);
  const [name, setName] = useState('');
  const names = Array.isArray(stored) ? stored.filter((entry) => typeof entry === 'string') : [];

  const add = (event: FormEvent): void => {
    event.preventDefault();
    const trimmed = name.trim();
    const lower = trimmed.toLocaleLowerCase();
    if (trimmed === '') return;
    if (!names.some((entry) => entry.toLocaleLowerCase() === lower)) {
      updateSettings({ excludedApplications: [...names, trimmed] });
    }
    setName('');
  };
  const remove = (entry: string): void =>
    updateSettings({ excludedApplications: names.filter((other) => other !== entry) });

  return (
    <div className="settings-excluded">
      {names.length === 0 ? (
        <p className="settings-row__note">No applications are excluded.</p>
      ) : (
        <ul className="settings-excluded__list" aria-label="Excluded applications">
          {names.map((entry) => (
            <li key={entry} className="settings-excluded__item">
              <span>{entry}</span>
              <button
                type="button"
                className="settings-icon-button"
                aria-label={`Remove ${entry}`}
                onClick={() => remove(entry)}
              >
                <X size={14} aria-hidden="true" />
              </button>
            </li>
          ))}
        </ul>
      )}
      <form className="settings-excluded__form" onSubmit={add}>
        <input
          className="settings-text-input"
          type="text"
          value={name}
          onChange={(event) => setName(event.target.value)}
          placeholder="Application name, e.g. keepassxc"
          aria-label="Application to exclude"
          spellCheck={false}
        />
        <button type="submit" className="home-button" disabled={name.trim() === ''}>
          Add
        </button>
      </form>
    </div>
  );
}
