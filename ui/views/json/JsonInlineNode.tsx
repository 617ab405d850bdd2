import { useId, useState } from 'react';
import { ChevronDown, ChevronRight } from 'lucide-react';
import type { JsonValue } from '../../detection';
import { jsonChildren, jsonSummary, jsonValueKind } from './jsonValueKind';

interface JsonInlineNodeProps {
  label: string;
  value: JsonValue;
  depth: number;
}

const INDENT_PX = 13;

/** One node of the JSON tree; only the root starts expanded. */
export function JsonInlineNode({ label, value, depth }: JsonInlineNodeProps) {
  const kind = jsonValueKind(value);
  const container = kind === 'array' || kind === 'object';
  const [expanded, setExpanded] = useState(depth === 0);
  const labelId = useId();
  const summaryId = useId();
  const children = container && expanded ? jsonChildren(value) : [];
  const Chevron = expanded ? ChevronDown : ChevronRight;

  return (
    <li
      role="treeitem"
      aria-expanded={container ? expanded : undefined}
      aria-labelledby={`${labelId} ${summaryId}`}
      className="json-node"
    >
      <div className="json-node__row" style={{ paddingInlineStart: depth * INDENT_PX }}>
        {container ? (
          <button
            type="button"
            className="json-node__toggle"
            aria-label={`${expanded ? 'Collapse' : 'Expand'} ${label}`}
            onClick={() => setExpanded(!expanded)}
          >
            <Chevron size={13} aria-hidden="true" />
          </button>
        ) : (
          <span className="json-node__toggle" aria-hidden="true" />
        )}
        <span id={labelId} className="json-node__label">
          {label}
        </span>
        <span className={`json-pill json-pill--${kind}`}>{kind}</span>
        <span id={summaryId} className="json-node__summary">
          {jsonSummary(value)}
        </span>
      </div>
      {children.length > 0 && (
        <ul role="group" className="json-tree__group">
          {children.map(([childLabel, child]) => (
            <JsonInlineNode key={childLabel} label={childLabel} value={child} depth={depth + 1} />
          ))}
        </ul>
      )}
    </li>
  );
}
