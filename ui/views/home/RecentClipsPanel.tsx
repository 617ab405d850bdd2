import { ArrowRight, ChevronRight, Clipboard } from 'lucide-react';
import { excerpt, recentClipLabel, relativeTime } from '../../model';
import type { Clip } from '../../model';
import { useMinuteClock } from '../common/useMinuteClock';
import { useRevealedCount } from '../common/useRevealedCount';

interface RecentClipsPanelProps {
  clips: readonly Clip[];
  /** The dashboard search; a new one starts the list from its first page again. */
  search: string;
  isSearching: boolean;
  onOpenClip(id: string): void;
  onViewAll(): void;
}

/** The latest clips, or every clip the search found. */
export function RecentClipsPanel({
  clips,
  search,
  isSearching,
  onOpenClip,
  onViewAll,
}: RecentClipsPanelProps) {
  // A search can find thousands of clips; they are drawn as the list is scrolled.
  const { count, endRef } = useRevealedCount(clips.length, search);
  // Redraws the relative times while the dashboard stays open.
  useMinuteClock();
  return (
    <section className="home-panel home-panel--clips" aria-labelledby="home-clips-heading">
      <header className="home-panel__header">
        <div>
          <p className="home-eyebrow">Clipboard</p>
          <h2 className="home-panel__heading" id="home-clips-heading">
            Recent clips
          </h2>
        </div>
        <button type="button" className="home-link-button" onClick={onViewAll}>
          View all
          <ArrowRight size={14} aria-hidden="true" />
        </button>
      </header>
      {clips.length > 0 ? (
        <ul className="recent-clips">
          {clips.slice(0, count).map((clip) => (
            <li key={clip.id}>
              <button type="button" className="recent-clip" onClick={() => onOpenClip(clip.id)}>
                <Clipboard className="recent-clip__icon" size={16} aria-hidden="true" />
                <span className="recent-clip__text">
                  <strong className="recent-clip__label">{excerpt(recentClipLabel(clip))}</strong>
                  <span className="recent-clip__meta">
                    {clip.contentType} · {relativeTime(clip.lastCopiedAt)}
                  </span>
                </span>
                <ChevronRight className="recent-clip__arrow" size={16} aria-hidden="true" />
              </button>
            </li>
          ))}
        </ul>
      ) : (
        <div className="home-empty">
          <Clipboard size={22} aria-hidden="true" />
          <p>
            {isSearching
              ? 'No clips match your search.'
              : 'Copy something and it will appear here.'}
          </p>
        </div>
      )}
      {count < clips.length && (
        <div ref={endRef} className="recent-clips__more" aria-hidden="true" />
      )}
    </section>
  );
}
