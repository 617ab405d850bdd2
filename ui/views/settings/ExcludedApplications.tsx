import { useMemo, useState } from 'react';
import type { FormEvent } from 'react';
import { X } from 'lucide-react';
import { copiedFromApplications } from '../../model';
import { useHistory } from '../historyContext';

const SUGGESTIONS_ID = 'excluded-application-suggestions';

/** The applications whose copies are not recorded: names compared without regard to case. */
export function ExcludedApplications() {
  const stored = useHistory((state) => state.settings.excludedApplications);
  const updateSettings = useHistory((state) => state.updateSettings);
  const [name, setName] = useState('');
  const names = Array.isArray(stored) ? stored.filter((entry) => typeof entry === 'string') : [];
  const isListed = (candidate: string): boolean =>
    names.some((entry) => entry.toLocaleLowerCase() === candidate.toLocaleLowerCase());
  // Where the user copies from, so an application can be picked rather than its name guessed.
  const clips = useHistory((state) => state.clips);
  const copiedFrom = useMemo(() => copiedFromApplications(clips), [clips]);
  const seen = copiedFrom.filter((candidate) => !isListed(candidate));
  const current = seen[0];

  const exclude = (candidate: string): void => {
    const trimmed = candidate.trim();
    if (trimmed !== '' && !isListed(trimmed)) {
      updateSettings({ excludedApplications: [...names, trimmed] });
    }
  };
  const add = (event: FormEvent): void => {
    event.preventDefault();
    exclude(name);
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
          list={SUGGESTIONS_ID}
          spellCheck={false}
        />
        <datalist id={SUGGESTIONS_ID}>
          {seen.map((candidate) => (
            <option key={candidate} value={candidate} />
          ))}
        </datalist>
        <button type="submit" className="home-button" disabled={name.trim() === ''}>
          Add
        </button>
      </form>
      <div className="settings-excluded__current">
        <button
          type="button"
          className="home-button"
          disabled={current === undefined}
          onClick={() => current !== undefined && exclude(current)}
        >
          Add the current application
        </button>
        <span className="settings-row__note">
          {current === undefined
            ? 'No copy has said where it came from yet.'
            : `The last copy came from ${current}.`}
        </span>
      </div>
    </div>
  );
}
