import { CircleCheck, TriangleAlert } from 'lucide-react';
import { maskSecret } from '../../detection';
import type { SmartAction } from '../../detection';
import { ActionButton } from './ActionButton';
import { ActionOutputArea } from './ActionOutputArea';
import type { PanelOperations } from './carryOutEffect';
import { detailRows } from './detailRows';
import { SmartTypeBadge } from './SmartTypeBadge';
import { TerminalConfirmation } from './TerminalConfirmation';
import { useActionShortcuts } from './useActionShortcuts';
import { CONFIRMED_COMMAND, useSmartActions } from './useSmartActions';
import type { PanelClip } from './useSmartActions';

export interface ClipActionsPanelProps extends PanelOperations {
  clip: PanelClip;
  /** A secret's preview is masked like the clip's text. */
  masked?: boolean;
}

/** The smart actions of one clip: what was recognised, its actions and their outcome. */
export function ClipActionsPanel({ clip, masked = false, ...operations }: ClipActionsPanelProps) {
  const panel = useSmartActions(clip, operations);
  const { detection, busy, pendingCommand, output, notice, error } = panel;
  const runAction = (action: SmartAction) => void panel.runAction(action);
  useActionShortcuts(detection.availableActions, runAction);
  const rows = detailRows(detection);

  return (
    <section className="smart-panel" aria-label={`${detection.badge} contextual actions`}>
      <header className="smart-panel__header">
        <div className="smart-panel__identity">
          <SmartTypeBadge detection={detection} />
          <span className="smart-panel__preview">
            {masked ? maskSecret(detection.preview) : detection.preview}
          </span>
        </div>
        <span className="smart-panel__confidence">
          {Math.round(detection.confidence * 100)}% confidence
        </span>
      </header>

      <div className="smart-panel__actions">
        {detection.availableActions.map((action, index) => (
          <ActionButton
            key={action.id}
            action={action}
            shortcut={index < 3 ? index + 1 : undefined}
            disabled={busy !== undefined}
            onRun={runAction}
          />
        ))}
      </div>

      {rows.length > 0 && (
        <dl className="smart-details">
          {rows.map(({ label, value }) => (
            <div className="smart-details__row" key={label}>
              <dt>{label}</dt>
              <dd>{value}</dd>
            </div>
          ))}
        </dl>
      )}

      {pendingCommand !== undefined && (
        <TerminalConfirmation
          effect={pendingCommand}
          running={busy === CONFIRMED_COMMAND}
          onRun={() => void panel.confirmCommand()}
          onCancel={panel.cancelCommand}
        />
      )}

      {output !== undefined && <ActionOutputArea output={output} onClose={panel.closeOutput} />}

      {notice !== undefined && (
        <p className="smart-panel__notice" role="status">
          <CircleCheck size={15} aria-hidden="true" />
          {notice}
        </p>
      )}
      {error !== undefined && (
        <p className="smart-panel__error" role="alert">
          <TriangleAlert size={15} aria-hidden="true" />
          {error}
        </p>
      )}

      <footer className="smart-panel__footer">
        Processed locally · no clipboard content is logged
      </footer>
    </section>
  );
}
