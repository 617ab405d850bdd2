import type { LucideIcon } from 'lucide-react';

interface IconButtonProps {
  /** The tooltip; also the accessible name unless one is given. */
  title: string;
  Icon: LucideIcon;
  onClick: () => void;
  accessibleName?: string;
  danger?: boolean;
}

export function IconButton({
  title,
  Icon,
  onClick,
  accessibleName = title,
  danger = false,
}: IconButtonProps) {
  return (
    <button
      type="button"
      className={danger ? 'creds-icon-button creds-icon-button--danger' : 'creds-icon-button'}
      title={title}
      aria-label={accessibleName}
      onClick={onClick}
    >
      <Icon size={16} aria-hidden="true" />
    </button>
  );
}
