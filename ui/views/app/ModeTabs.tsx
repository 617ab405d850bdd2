import { Clipboard, KeyRound, LayoutDashboard, StickyNote } from 'lucide-react';
import type { LucideIcon } from 'lucide-react';
import type { ShortcutMode } from '../../bridge';
import { keyHint } from '../common/keyHint';
import { useGlobalShortcutKeys } from '../common/useGlobalShortcuts';
import type { AppMode, AppModes } from './useAppModes';

interface TabSpec {
  Icon: LucideIcon;
  label: string;
  /** The global shortcut that opens the same mode. */
  shortcut?: ShortcutMode;
  select(modes: AppModes): Promise<void>;
}

/** The tooltip of a tab that a global shortcut opens as well. */
function opensOn(name: string, accelerator: string): string {
  return `Open ${name} (${keyHint(accelerator, 'words')})`;
}

/** Home offers the three other modes; the clipboard list offers only the way back. */
const TABS: Partial<Record<AppMode, readonly TabSpec[]>> = {
  home: [
    {
      Icon: StickyNote,
      label: 'Sticky Note',
      shortcut: 'sticky',
      select: (modes) => modes.openStickyMode(),
    },
    {
      Icon: Clipboard,
      label: 'Clipboard',
      shortcut: 'clipboard',
      select: (modes) => modes.openClipboardMode(),
    },
    {
      Icon: KeyRound,
      label: 'Creds',
      shortcut: 'credentials',
      select: (modes) => modes.openCredentialsMode(),
    },
  ],
  clipboard: [{ Icon: LayoutDashboard, label: 'Dashboard', select: (modes) => modes.returnHome() }],
};

export function ModeTabs({ modes }: { modes: AppModes }) {
  const keys = useGlobalShortcutKeys();
  const tabs = TABS[modes.mode];
  if (tabs === undefined) return null;
  return (
    <nav className={`mode-tabs mode-tabs--${modes.mode}`} aria-label="Modes">
      {tabs.map(({ Icon, label, shortcut, select }) => (
        <button
          key={label}
          type="button"
          className="mode-tabs__tab"
          title={shortcut && opensOn(label, keys[shortcut])}
          onClick={() => void select(modes)}
        >
          <Icon size={16} aria-hidden />
          <span>{label}</span>
        </button>
      ))}
    </nav>
  );
}
