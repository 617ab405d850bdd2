import { useId, useMemo, useRef } from 'react';
import { TriangleAlert } from 'lucide-react';
import { useDialogFocus } from '../common/useDialogFocus';
import type { TerminalEffect } from './carryOutEffect';
import { commandAsRun, commandCaption, commandPieces } from './commandPieces';

interface TerminalConfirmationProps {
  effect: TerminalEffect;
  /** While the confirmed command is being started. */
  running: boolean;
  onRun: () => void;
  onCancel: () => void;
}

/** Nothing runs in Terminal until the user confirms here; sterner for destructive commands. */
export function TerminalConfirmation({
  effect,
  running,
  onRun,
  onCancel,
}: TerminalConfirmationProps) {
  const { destructive } = effect;
  const command = commandAsRun(effect.command);
  const pieces = useMemo(() => commandPieces(command), [command]);
  const headingId = useId();
  const groupRef = useRef<HTMLDivElement>(null);
  // On top of the clip modal: Escape cancels the command and leaves the modal open.
  useDialogFocus(groupRef, onCancel);
  return (
    <div
      ref={groupRef}
      className={destructive ? 'smart-confirm smart-confirm--destructive' : 'smart-confirm'}
      role="group"
      aria-labelledby={headingId}
    >
      <TriangleAlert className="smart-confirm__glyph" size={18} aria-hidden="true" />
      <div className="smart-confirm__body">
        <h3 id={headingId} className="smart-confirm__heading">
          {destructive ? 'Potentially destructive command' : 'Run this command in Terminal?'}
        </h3>
        <p className="smart-confirm__text">
          {destructive
            ? 'Scrivlet found a high-risk pattern. Review the command carefully before continuing.'
            : 'Nothing runs until you confirm here.'}
        </p>
        <p className="smart-confirm__caption">{commandCaption(command, pieces)}</p>
        <pre className="smart-confirm__command">
          {pieces.map((piece, index) =>
            'marker' in piece ? (
              <span key={index} className="smart-confirm__hidden" title={piece.codePoint}>
                {piece.marker}
              </span>
            ) : (
              piece.text
            ),
          )}
        </pre>
        <div className="smart-confirm__buttons">
          <button type="button" className="smart-confirm__cancel" onClick={onCancel}>
            Cancel
          </button>
          <button type="button" className="smart-confirm__run" disabled={running} onClick={onRun}>
            {destructive ? 'I understand, run' : 'Run command'}
          </button>
        </div>
      </div>
    </div>
  );
}
