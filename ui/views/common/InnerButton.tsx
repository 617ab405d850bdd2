import type { MouseEvent, ReactNode } from 'react';

interface InnerButtonProps {
  /** Tooltip and accessible name. */
  label: string;
  className: string;
  onPress(): void;
  /** False keeps it out of the Tab order, where its container's keys do its work. */
  tabbable?: boolean;
  children: ReactNode;
}

/** An icon button inside an element that acts as a button; its click stays its own. */
export function InnerButton({
  label,
  className,
  onPress,
  tabbable = true,
  children,
}: InnerButtonProps) {
  const onClick = (event: MouseEvent<HTMLButtonElement>): void => {
    event.stopPropagation();
    onPress();
  };
  return (
    <button
      type="button"
      className={className}
      title={label}
      aria-label={label}
      tabIndex={tabbable ? undefined : -1}
      onClick={onClick}
    >
      {children}
    </button>
  );
}
