import { createElement } from 'react';
import type { SmartAction } from '../../detection';
import { keyHint } from '../common/keyHint';
import { actionShortcut } from '../common/shortcuts';
import { actionGlyph } from './actionIconMap';

interface ActionButtonProps {
  action: SmartAction;
  /** 1 to 3 for the actions with a keyboard shortcut. */
  shortcut: number | undefined;
  disabled: boolean;
  onRun: (action: SmartAction) => void;
}

export function ActionButton({ action, shortcut, disabled, onRun }: ActionButtonProps) {
  const hint = shortcut === undefined ? undefined : keyHint(actionShortcut(shortcut), 'glyphs');
  const destructive = action.riskLevel === 'destructive';
  return (
    <button
      type="button"
      className={destructive ? 'smart-action smart-action--destructive' : 'smart-action'}
      title={hint === undefined ? action.title : `${action.title} (${hint})`}
      aria-keyshortcuts={
        shortcut === undefined ? undefined : `Meta+${shortcut} Control+${shortcut}`
      }
      disabled={disabled}
      onClick={() => onRun(action)}
    >
      {createElement(actionGlyph(action.icon), { size: 15, 'aria-hidden': true })}
      <span>{action.title}</span>
      {hint !== undefined && (
        <kbd className="smart-action__hint" aria-hidden="true">
          {hint}
        </kbd>
      )}
    </button>
  );
}
