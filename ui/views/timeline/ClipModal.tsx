import { useEffect, useRef } from 'react';
import { Copy, Trash2, X } from 'lucide-react';
import { matchesFilter } from '../../model';
import { useHistory, useHistoryStore } from '../historyContext';
import { ModalBackdrop } from '../common/ModalBackdrop';
import { runInBackground } from '../common/runInBackground';
import { ClipModalContent } from './ClipModalContent';
import { fullDateTime } from './clipDates';

export interface ClipModalProps {
  clipId: string;
  onClose(): void;
}

/** The whole clip with its smart actions; shown only while the clip exists and is not trashed. */
export function ClipModal({ clipId, onClose }: ClipModalProps) {
  const clip = useHistory((state) => state.clips.find((candidate) => candidate.id === clipId));
  const store = useHistoryStore();
  const showSource = useHistory((state) => state.settings.showSourceApplication !== false);
  const dialogRef = useRef<HTMLDivElement>(null);
  const isShown = clip !== undefined && !matchesFilter(clip, 'trash');

  useEffect(() => {
    if (isShown) dialogRef.current?.focus();
  }, [isShown, clipId]);

  if (!isShown) return null;

  const remove = (): void => {
    runInBackground(store.getState().moveToTrash(clip.id));
    onClose();
  };

  return (
    <ModalBackdrop className="clip-modal-backdrop" onDismiss={onClose}>
      <div
        ref={dialogRef}
        className="clip-modal"
        role="dialog"
        aria-modal="true"
        aria-label="Clipboard note"
        tabIndex={-1}
      >
        <header className="clip-modal__header">
          <div className="clip-modal__titles">
            <h2 className="clip-modal__title">{clip.title || 'Untitled'}</h2>
            <time className="clip-modal__date" dateTime={clip.lastCopiedAt}>
              {fullDateTime(clip.lastCopiedAt)}
            </time>
            {showSource && clip.sourceApplication !== undefined && (
              <p className="clip-modal__source">From {clip.sourceApplication}</p>
            )}
          </div>
          <button
            type="button"
            className="clip-modal__close"
            aria-label="Close note"
            onClick={onClose}
          >
            <X size={18} aria-hidden="true" />
          </button>
        </header>
        <div className="clip-modal__body">
          <ClipModalContent clip={clip} />
        </div>
        <footer className="clip-modal__footer">
          <button
            type="button"
            className="clip-modal__button"
            onClick={() => runInBackground(store.getState().copyClip(clip.id))}
          >
            <Copy size={15} aria-hidden="true" />
            Copy
          </button>
          <button
            type="button"
            className="clip-modal__button clip-modal__button--delete"
            onClick={remove}
          >
            <Trash2 size={15} aria-hidden="true" />
            Delete
          </button>
        </footer>
      </div>
    </ModalBackdrop>
  );
}
