import { useRef } from 'react';
import type { ReactNode, RefObject } from 'react';
import { Search, X } from 'lucide-react';

interface SearchFieldProps {
  value: string;
  onChange(text: string): void;
  placeholder: string;
  label: string;
  clearLabel: string;
  /** Extra style name of the search landmark. */
  className: string;
  /** Shown in place of the clear button while the field is empty. */
  emptyHint?: ReactNode;
  /** For focusing the input from outside. */
  inputRef?: RefObject<HTMLInputElement | null>;
}

/** A search landmark: icon, input and, while there is text, a button that clears it. */
export function SearchField({
  value,
  onChange,
  placeholder,
  label,
  clearLabel,
  className,
  emptyHint,
  inputRef: givenRef,
}: SearchFieldProps) {
  const ownRef = useRef<HTMLInputElement>(null);
  const inputRef = givenRef ?? ownRef;
  const clear = (): void => {
    onChange('');
    inputRef.current?.focus();
  };
  return (
    <div className={`search-field ${className}`} role="search">
      <Search className="search-field__icon" size={16} aria-hidden="true" />
      <input
        ref={inputRef}
        className="search-field__input"
        type="text"
        value={value}
        onChange={(event) => onChange(event.target.value)}
        placeholder={placeholder}
        aria-label={label}
        spellCheck={false}
        autoComplete="off"
      />
      {value === '' ? (
        emptyHint
      ) : (
        <button
          type="button"
          className="search-field__clear"
          aria-label={clearLabel}
          onClick={clear}
        >
          <X size={14} aria-hidden="true" />
        </button>
      )}
    </div>
  );
}
