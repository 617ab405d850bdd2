import { memo } from 'react';
import { Copy, ShieldCheck, Trash2 } from 'lucide-react';
import { assetUrl } from '../../bridge';
import type { Detection } from '../../detection';
import { clipDisplayText, excerpt } from '../../model';
import type { Clip } from '../../model';
import { SmartPreview } from '../smart/SmartPreview';
import { SmartTypeBadge } from '../smart/SmartTypeBadge';
import { InnerButton } from '../common/InnerButton';

/** Enough of the text to tell entries apart when read out. */
const NAME_LIMIT = 160;

interface TimelineEntryProps {
  clip: Clip;
  /** The application the clip was copied from, when it is known and shown. */
  source: string | undefined;
  /** The element id the list names as its active descendant. */
  optionId: string;
  selected: boolean;
  /** The clip's time of day and how long ago it was copied, as of this drawing. */
  clockTime: string;
  relativeTime: string;
  /** The winning detection of a text clip; none for images. */
  detection: Detection | undefined;
  onOpen(id: string): void;
  onCopy(id: string): void;
  onDelete(id: string): void;
}

/** An entry is read out as its text and its type, not the labels of its buttons. */
function optionName(clip: Clip): string {
  const text = clip.contentType === 'image' ? clip.title : clipDisplayText(clip);
  const line = text.replace(/\s+/g, ' ').trim();
  const short = line.length > NAME_LIMIT ? `${line.slice(0, NAME_LIMIT)}…` : line;
  return `${short}, ${clip.contentType}`;
}

/**
 * One clip of the timeline, an option of its list; clicking it opens the clip modal. Its
 * props are all it shows, so an entry that stays from one keystroke to the next is not
 * drawn again. Its buttons are for the mouse: the list's keys do what they do.
 */
export const TimelineEntry = memo(function TimelineEntry({
  clip,
  source,
  optionId,
  selected,
  clockTime,
  relativeTime,
  detection,
  onOpen,
  onCopy,
  onDelete,
}: TimelineEntryProps) {
  const isImage = clip.contentType === 'image';
  const classes = ['timeline-entry'];
  if (clip.isSensitive) classes.push('timeline-entry--sensitive');
  if (selected) classes.push('timeline-entry--selected');

  return (
    <div
      id={optionId}
      className={classes.join(' ')}
      role="option"
      aria-selected={selected}
      aria-label={optionName(clip)}
      onClick={() => onOpen(clip.id)}
    >
      <div className="timeline-entry__top">
        <time className="timeline-entry__time" dateTime={clip.updatedAt}>
          {clockTime}
        </time>
        {source !== undefined && <span className="timeline-entry__source">{source}</span>}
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
            tabbable={false}
            onPress={() => onCopy(clip.id)}
          >
            <Copy size={14} aria-hidden="true" />
          </InnerButton>
          <InnerButton
            label="Delete"
            className="timeline-entry__button timeline-entry__button--delete"
            tabbable={false}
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
        <p className="timeline-entry__content">{excerpt(clipDisplayText(clip))}</p>
      )}
      <p className="timeline-entry__count">
        {clip.copyCount > 1 && `Copied ${clip.copyCount} times · `}
        {relativeTime}
      </p>
    </div>
  );
});
