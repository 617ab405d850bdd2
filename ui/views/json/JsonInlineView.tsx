import { useId, useMemo, useState } from 'react';
import { TriangleAlert } from 'lucide-react';
import { readJson } from '../../detection';
import { JsonInlineNode } from './JsonInlineNode';
import { ViewerTabs } from './ViewerTabs';

const TABS = ['Pretty', 'Raw'] as const;
type Tab = (typeof TABS)[number];

/** A JSON text as a tree ("Pretty") or unchanged ("Raw"); invalid JSON only raw, with the error. */
export function JsonInlineView({ text }: { text: string }) {
  const reading = useMemo(() => readJson(text), [text]);
  const [tab, setTab] = useState<Tab>('Pretty');
  const idPrefix = useId();

  if (!reading.ok) {
    return (
      <section className="json-viewer">
        <ViewerTabs tabs={['Raw']} active="Raw" idPrefix={idPrefix} onSelect={() => undefined} />
        <p className="json-viewer__error">
          <TriangleAlert size={14} aria-hidden="true" />
          {reading.message === '' ? 'Invalid JSON' : `Invalid JSON · ${reading.message}`}
        </p>
        <pre
          className="json-viewer__raw"
          role="tabpanel"
          id={`${idPrefix}-Raw`}
          aria-labelledby={`${idPrefix}-tab-Raw`}
        >
          {text}
        </pre>
      </section>
    );
  }

  return (
    <section className="json-viewer" aria-label="JSON response viewer">
      <ViewerTabs tabs={TABS} active={tab} idPrefix={idPrefix} onSelect={setTab} />
      <div
        className="json-viewer__panel"
        role="tabpanel"
        id={`${idPrefix}-${tab}`}
        aria-labelledby={`${idPrefix}-tab-${tab}`}
      >
        {tab === 'Pretty' ? (
          <ul role="tree" aria-label="JSON tree" className="json-tree">
            <JsonInlineNode label="root" value={reading.value} depth={0} />
          </ul>
        ) : (
          <pre className="json-viewer__raw">{text}</pre>
        )}
      </div>
    </section>
  );
}
