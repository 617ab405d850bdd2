import { useRef } from 'react';
import type { ReactNode } from 'react';
import { ModalBackdrop } from './ModalBackdrop';
import { useDialogFocus } from './useDialogFocus';

interface ConfirmDialogProps {
  title: string;
  children: ReactNode;
  /** The label of the button that goes ahead; the other one is "Cancel". */
  confirmLabel: string;
  onCancel(): void;
  onConfirm(): void;
}

/** Asks before something that loses data; the harmless choice takes the focus. */
export function ConfirmDialog({
  title,
  children,
  confirmLabel,
  onCancel,
  onConfirm,
}: ConfirmDialogProps) {
  const dialogRef = useRef<HTMLDivElement>(null);
  // Cancel comes first among the buttons, so it takes the focus.
  useDialogFocus(dialogRef, onCancel);

  return (
    <ModalBackdrop onDismiss={onCancel}>
      <div
        ref={dialogRef}
        className="confirm-dialog"
        role="alertdialog"
        aria-modal="true"
        aria-label={title}
      >
        <h2 className="confirm-dialog__heading">{title}</h2>
        <div className="confirm-dialog__text">{children}</div>
        <div className="confirm-dialog__buttons">
          <button type="button" className="home-button" onClick={onCancel}>
            Cancel
          </button>
          <button
            type="button"
            className="home-button home-button--danger-solid"
            onClick={onConfirm}
          >
            {confirmLabel}
          </button>
        </div>
      </div>
    </ModalBackdrop>
  );
}
