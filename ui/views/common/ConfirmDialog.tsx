import { useEffect, useRef } from 'react';
import type { ReactNode } from 'react';
import { ModalBackdrop } from './ModalBackdrop';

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
  const cancelRef = useRef<HTMLButtonElement>(null);
  useEffect(() => cancelRef.current?.focus(), []);

  return (
    <ModalBackdrop onDismiss={onCancel}>
      <div className="confirm-dialog" role="alertdialog" aria-modal="true" aria-label={title}>
        <h2 className="confirm-dialog__heading">{title}</h2>
        <div className="confirm-dialog__text">{children}</div>
        <div className="confirm-dialog__buttons">
          <button ref={cancelRef} type="button" className="home-button" onClick={onCancel}>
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
