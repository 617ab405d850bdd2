import type { DashboardCounts } from './dashboardLists';

interface WorkspaceSummaryProps {
  counts: DashboardCounts;
  isMonitoring: boolean;
  /** The desktop shows copies to Scrivlet only while its window is focused. */
  onlyFocused: boolean;
}

function statusOf(isMonitoring: boolean, onlyFocused: boolean) {
  if (!isMonitoring) return { state: 'paused', text: 'Paused clipboard' };
  if (onlyFocused)
    return { state: 'focused-only', text: 'Clipboard seen only while Scrivlet is focused' };
  return { state: 'active', text: 'Watching clipboard' };
}

function Counter({ count, one, many }: { count: number; one: string; many: string }) {
  return (
    <p className="home-summary__counter">
      <strong>{count}</strong> {count === 1 ? one : many}
    </p>
  );
}

/** The counters of notes and saved clips, and whether the clipboard is watched. */
export function WorkspaceSummary({ counts, isMonitoring, onlyFocused }: WorkspaceSummaryProps) {
  const { state, text } = statusOf(isMonitoring, onlyFocused);
  return (
    <section className="home-summary" aria-label="Local workspace summary">
      <Counter count={counts.notes} one="note" many="notes" />
      <Counter count={counts.savedClips} one="saved clip" many="saved clips" />
      <p className={`home-summary__status home-summary__status--${state}`} data-state={state}>
        <span className="home-summary__dot" aria-hidden="true" />
        {text}
      </p>
    </section>
  );
}
