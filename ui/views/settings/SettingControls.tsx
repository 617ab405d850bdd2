// The rows of the settings screen: each shows one setting and saves every change at once.

import { useId, useState } from 'react';
import type { ReactNode } from 'react';
import { readNumberSetting } from '../../model';
import type { NumberSetting, Settings } from '../../model';
import { useHistory } from '../historyContext';

type FlagSetting = keyof Pick<
  Settings,
  | 'startMonitoring'
  | 'minimizeToTray'
  | 'keepFavorites'
  | 'keepSnippets'
  | 'sensitiveDetection'
  | 'saveImages'
  | 'regexSearch'
  | 'showSourceApplication'
  | 'pasteAfterCopy'
>;

/** The setting's label and its one-line explanation beside the control. */
function RowText({ label, note, htmlFor }: { label: string; note?: string; htmlFor?: string }) {
  return (
    <div className="settings-row__text">
      {htmlFor === undefined ? (
        <span className="settings-row__label">{label}</span>
      ) : (
        <label className="settings-row__label" htmlFor={htmlFor}>
          {label}
        </label>
      )}
      {note && <p className="settings-row__note">{note}</p>}
    </div>
  );
}

export function ToggleRow({
  name,
  label,
  note,
}: {
  name: FlagSetting;
  label: string;
  note?: string;
}) {
  const on = useHistory((state) => Boolean(state.settings[name]));
  const updateSettings = useHistory((state) => state.updateSettings);
  const id = useId();
  return (
    <div className="settings-row">
      <RowText label={label} htmlFor={id} {...(note && { note })} />
      <input
        id={id}
        className="settings-switch"
        type="checkbox"
        role="switch"
        checked={on}
        onChange={(event) => updateSettings({ [name]: event.target.checked })}
      />
    </div>
  );
}

interface NumberInputProps {
  name: NumberSetting;
  label: string;
  /** Shown before the first change: the stored value, or a proposal. */
  initial: number;
  unit?: string;
}

/** A whole number, saved while valid; otherwise the reason shows beside it and nothing is saved. */
export function NumberInput({ name, label, initial, unit }: NumberInputProps) {
  const updateSettings = useHistory((state) => state.updateSettings);
  const [text, setText] = useState(String(initial));
  const [problem, setProblem] = useState<string>();
  const problemId = useId();
  const change = (typed: string): void => {
    setText(typed);
    const read = readNumberSetting(name, typed);
    if ('problem' in read) {
      setProblem(read.problem);
      return;
    }
    setProblem(undefined);
    updateSettings({ [name]: read.value });
  };
  return (
    <span className="settings-number">
      <input
        className="settings-number__input"
        type="text"
        inputMode="numeric"
        aria-label={label}
        value={text}
        aria-invalid={problem !== undefined}
        {...(problem && { 'aria-describedby': problemId })}
        onChange={(event) => change(event.target.value)}
      />
      {unit && <span className="settings-number__unit">{unit}</span>}
      {problem && (
        <span id={problemId} className="settings-number__problem" role="alert">
          {problem}
        </span>
      )}
    </span>
  );
}

export function NumberRow(props: NumberInputProps & { note?: string }) {
  const { label, note } = props;
  return (
    <div className="settings-row">
      <RowText label={label} {...(note && { note })} />
      <NumberInput {...props} />
    </div>
  );
}

export function ControlRow({
  label,
  note,
  children,
}: {
  label: string;
  note?: string;
  children: ReactNode;
}) {
  return (
    <div className="settings-row">
      <RowText label={label} {...(note && { note })} />
      <div className="settings-row__control">{children}</div>
    </div>
  );
}

interface ChoiceProps<T extends string | number> {
  label: string;
  value: T;
  options: readonly (readonly [T, string])[];
  onChoose(value: T): void;
}

/** A row of radio buttons shown as one segmented control. */
export function Choice<T extends string | number>({
  label,
  value,
  options,
  onChoose,
}: ChoiceProps<T>) {
  const name = useId();
  return (
    <div className="settings-choice" role="radiogroup" aria-label={label}>
      {options.map(([option, text]) => (
        <label key={String(option)} className="settings-choice__option">
          <input
            type="radio"
            name={name}
            checked={option === value}
            onChange={() => onChoose(option)}
          />
          <span>{text}</span>
        </label>
      ))}
    </div>
  );
}
