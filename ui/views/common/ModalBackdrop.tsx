import type { MouseEvent, ReactNode } from 'react';

interface ModalBackdropProps {
  /** Called when the mouse is pressed on the backdrop itself, not inside the dialog. */
  onDismiss(): void;
  className?: string;
  children: ReactNode;
}

/** A backdrop over the whole window, holding one dialog. */
export function ModalBackdrop({ onDismiss, className, children }: ModalBackdropProps) {
  const onMouseDown = (event: MouseEvent<HTMLDivElement>): void => {
    if (event.target === event.currentTarget) onDismiss();
  };
  return (
    <div
      className={className ? `modal-backdrop ${className}` : 'modal-backdrop'}
      onMouseDown={onMouseDown}
    >
      {children}
    </div>
  );
}
