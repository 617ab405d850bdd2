import { useRef } from 'react';
import { Search, X } from 'lucide-react';

interface TimelineSearchFieldProps {
  value: string;
  onChange(text: string): void;
}

/** The search field that stays on top of the timeline while it scrolls. */
export function TimelineSearchField({ value, onChange }: TimelineSearchFieldProps) {
  const inputRef = useRef<HTMLInputElement>(null);
  const clear = (): void => {
    onChange('');
    inputRef.current?.focus();
  };
  return (
    <div className="timeline-search" role="search">
      <Search className="timeline-search__icon" size={15} aria-hidden="true" />
      <input
        ref={inputRef}
        className="timeline-search__input"
        type="text"
        value={value}
        onChange={(event) => onChange(event.target.value)}
        placeholder="Search text, type, domain, or metadata"
        aria-label="Search clipboard history"
        spellCheck={false}
        autoComplete="off"
      />
      {value !== '' && (
        <button
          type="button"
          className="timeline-search__clear"
          aria-label="Clear search"
          onClick={clear}
        >
          <X size={14} aria-hidden="true" />
        </button>
      )}
    </div>
  );
}
