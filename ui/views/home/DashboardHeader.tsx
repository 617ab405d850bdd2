import { HardDrive, Plus, Settings, StickyNote, Trash2 } from 'lucide-react';
import { keyHint } from '../common/keyHint';
import { PAGE_SHORTCUTS } from '../common/shortcuts';

interface DashboardHeaderProps {
  onOpenSticky(): void;
  onAddNote(): void;
  onOpenSettings(): void;
  onOpenTrash(): void;
}

export function DashboardHeader({
  onOpenSticky,
  onAddNote,
  onOpenSettings,
  onOpenTrash,
}: DashboardHeaderProps) {
  return (
    <header className="home-header">
      <div className="home-header__intro">
        <span className="home-header__badge">
          <HardDrive size={13} aria-hidden="true" />
          Local only
        </span>
        <p className="home-eyebrow">Your workspace</p>
        <h1 className="home-header__heading">Notes and clips, together.</h1>
        <p className="home-header__lead">
          Everything is saved on this device. No account, cloud, or sync.
        </p>
      </div>
      <div className="home-header__actions">
        <button type="button" className="home-button" onClick={onOpenTrash}>
          <Trash2 size={16} aria-hidden="true" />
          Trash
        </button>
        <button
          type="button"
          className="home-button home-button--icon"
          aria-label="Settings"
          title={`Settings (${keyHint(PAGE_SHORTCUTS.settings, 'words')})`}
          onClick={onOpenSettings}
        >
          <Settings size={16} aria-hidden="true" />
        </button>
        <button type="button" className="home-button" onClick={onOpenSticky}>
          <StickyNote size={16} aria-hidden="true" />
          Sticky note
        </button>
        <button type="button" className="home-button home-button--primary" onClick={onAddNote}>
          <Plus size={16} aria-hidden="true" />
          Add note
        </button>
      </div>
    </header>
  );
}
