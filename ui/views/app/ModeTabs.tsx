import { Clipboard, KeyRound, LayoutDashboard, StickyNote } from 'lucide-react';
import type { LucideIcon } from 'lucide-react';
import type { AppMode, AppModes } from './useAppModes';

interface TabSpec {
  Icon: LucideIcon;
  label: string;
  title?: string;
  select(modes: AppModes): Promise<void>;
}

/** Home offers the three other modes; the clipboard list offers only the way back to it. */
const TABS: Partial<Record<AppMode, readonly TabSpec[]>> = {
  home: [
    { Icon: StickyNote, label: 'Sticky Note', select: (modes) => modes.openStickyMode() },
    { Icon: Clipboard, label: 'Clipboard', select: (modes) => modes.openClipboardMode() },
    {
      Icon: KeyRound,
      label: 'Creds',
      title: 'Open Creds (Shift + Command + ,)',
      select: (modes) => modes.openCredentialsMode(),
    },
  ],
  clipboard: [{ Icon: LayoutDashboard, label: 'Dashboard', select: (modes) => modes.returnHome() }],
};

export function ModeTabs({ modes }: { modes: AppModes }) {
  const tabs = TABS[modes.mode];
  if (tabs === undefined) return null;
  return (
    <nav className={`mode-tabs mode-tabs--${modes.mode}`} aria-label="Modes">
      {tabs.map(({ Icon, label, title, select }) => (
        <button
          key={label}
          type="button"
          className="mode-tabs__tab"
          title={title}
          onClick={() => void select(modes)}
        >
          <Icon size={16} aria-hidden />
          <span>{label}</span>
        </button>
      ))}
    </nav>
  );
}
