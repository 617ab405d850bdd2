import { useMemo } from 'react';
import { Copy, ShieldCheck, Trash2 } from 'lucide-react';
import { assetUrl } from '../../bridge';
import type { Detection } from '../../detection';
import { clipDisplayText } from '../../model';
import type { Clip } from '../../model';
import { SmartPreview } from '../smart/SmartPreview';
import { SmartTypeBadge } from '../smart/SmartTypeBadge';
import { activateOnKeys } from '../common/activateOnKeys';
import { InnerButton } from '../common/InnerButton';
import type { EntryDates } from './clipDates';

interface TimelineEntryProps {
  clip: Clip;
  dates: EntryDates;
  /** The winning detection of a text, shared by the entries of one drawing. */
  detect(text: string): Detection;
  onOpen(id: string): void;
  onCopy(id: string): void;
  onDelete(id: string): void;
}

/** One clip of the timeline; choosing it opens the clip modal. */
export function TimelineEntry({
  clip,
  dates,
  detect,
  onOpen,
  onCopy,
  onDelete,
}: TimelineEntryProps) {
  const isImage = clip.contentType === 'image';
  const detection = useMemo(
    () => (isImage ? undefined : detect(clip.rawContent)),
    [isImage, clip.rawContent, detect],
  );
  const open = (): void => onOpen(clip.id);

  return (
    <article
      className={clip.isSensitive ? 'timeline-entry timeline-entry--sensitive' : 'timeline-entry'}
      role="button"
      tabIndex={0}
      onClick={open}
      onKeyDown={activateOnKeys(['Enter', ' '], open)}
    >
      <div className="timeline-entry__top">
        <time className="timeline-entry__time" dateTime={clip.updatedAt}>
          {dates.clockTime(clip.updatedAt)}
        </time>
        <div className="timeline-entry__meta">
          Copied
          {detection && <SmartTypeBadge detection={detection} />}
          {clip.isSensitive && (
            <span className="timeline-entry__protected">
              <ShieldCheck size={12} aria-hidden="true" />
              Protected
            </span>
          )}
        </div>
        <div className="timeline-entry__buttons">
          <InnerButton
            label="Copy"
            className="timeline-entry__button"
            onPress={() => onCopy(clip.id)}
          >
            <Copy size={14} aria-hidden="true" />
          </InnerButton>
          <InnerButton
            label="Delete"
            className="timeline-entry__button timeline-entry__button--delete"
            onPress={() => onDelete(clip.id)}
          >
            <Trash2 size={14} aria-hidden="true" />
          </InnerButton>
        </div>
      </div>
      {detection && <SmartPreview detection={detection} />}
      {isImage && clip.imagePath !== undefined ? (
        <img className="timeline-entry__image" src={assetUrl(clip.imagePath)} alt={clip.title} />
      ) : (
        <p className="timeline-entry__content">{clipDisplayText(clip)}</p>
      )}
      <p className="timeline-entry__count">
        {clip.copyCount > 1 && `Copied ${clip.copyCount} times · `}
        {dates.relativeTime(clip.lastCopiedAt)}
      </p>
    </article>
  );
}
