import type { MouseEvent, ReactNode } from 'react';

interface InnerButtonProps {
  /** Tooltip and accessible name. */
  label: string;
  className: string;
  onPress(): void;
  children: ReactNode;
}

/** An icon button inside an element that acts as a button; its click stays its own. */
export function InnerButton({ label, className, onPress, children }: InnerButtonProps) {
  const onClick = (event: MouseEvent<HTMLButtonElement>): void => {
    event.stopPropagation();
    onPress();
  };
  return (
    <button type="button" className={className} title={label} aria-label={label} onClick={onClick}>
      {children}
    </button>
  );
}
