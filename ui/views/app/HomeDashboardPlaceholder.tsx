// A plain stand-in for the home dashboard, being built elsewhere, with the props it will take.

export interface HomeDashboardProps {
  onOpenClip(id: string): void;
  onViewAll(): void;
  onOpenSticky(): void;
}

export function HomeDashboard({ onViewAll, onOpenSticky }: HomeDashboardProps) {
  return (
    <section className="pending-view">
      <h1>Notes and clips, together.</h1>
      <button type="button" onClick={onOpenSticky}>
        Sticky note
      </button>
      <button type="button" onClick={onViewAll}>
        View all
      </button>
    </section>
  );
}
