import type { KeyboardEvent } from 'react';

interface ViewerTabsProps<Tab extends string> {
  tabs: readonly Tab[];
  active: Tab;
  /** Id prefix tying each tab to its panel, `${idPrefix}-${tab}`. */
  idPrefix: string;
  onSelect: (tab: Tab) => void;
}

/** A row of tabs; arrow keys move between them, only the active one is in the tab order. */
export function ViewerTabs<Tab extends string>({
  tabs,
  active,
  idPrefix,
  onSelect,
}: ViewerTabsProps<Tab>) {
  function onKeyDown(event: KeyboardEvent<HTMLButtonElement>) {
    const step = { ArrowRight: 1, ArrowLeft: -1 }[event.key];
    if (step === undefined) return;
    event.preventDefault();
    const next = tabs[(tabs.indexOf(active) + step + tabs.length) % tabs.length];
    if (next === undefined) return;
    onSelect(next);
    document.getElementById(`${idPrefix}-tab-${next}`)?.focus();
  }

  return (
    <div className="json-viewer__tabs" role="tablist">
      {tabs.map((tab) => (
        <button
          key={tab}
          type="button"
          role="tab"
          id={`${idPrefix}-tab-${tab}`}
          className="json-viewer__tab"
          aria-selected={tab === active}
          aria-controls={tab === active ? `${idPrefix}-${tab}` : undefined}
          tabIndex={tab === active ? 0 : -1}
          onClick={() => onSelect(tab)}
          onKeyDown={onKeyDown}
        >
          {tab}
        </button>
      ))}
    </div>
  );
}
