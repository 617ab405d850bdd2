import { useRef, useState } from 'react';
import { Copy, Eye, Trash2, X } from 'lucide-react';
import { maskSecret } from '../../detection';
import { matchesFilter } from '../../model';
import { useHistory, useHistoryStore } from '../historyContext';
import { ModalBackdrop } from '../common/ModalBackdrop';
import { runInBackground } from '../common/runInBackground';
import { useDialogFocus } from '../common/useDialogFocus';
import { ClipModalContent } from './ClipModalContent';
import { fullDateTime } from './clipDates';
import type { Clip } from '../../model';

export interface ClipModalProps {
  clipId: string;
  onClose(): void;
  /** Moves the clip to the trash; the shell closes the modal. */
  onDelete(id: string): void;
}

/** The whole clip with its smart actions; shown only while the clip exists and is not trashed. */
export function ClipModal({ clipId, onClose, onDelete }: ClipModalProps) {
  const clip = useHistory((state) => state.clips.find((candidate) => candidate.id === clipId));
  const isShown = clip !== undefined && !matchesFilter(clip, 'trash');
  if (!isShown) return null;
  // A fresh dialog per clip: the focus, and a secret shown in clear, do not carry over.
  return <ClipDialog key={clip.id} clip={clip} onClose={onClose} onDelete={onDelete} />;
}

function ClipDialog({ clip, onClose, onDelete }: Omit<ClipModalProps, 'clipId'> & { clip: Clip }) {
  const store = useHistoryStore();
  const showSource = useHistory((state) => state.settings.showSourceApplication !== false);
  const dialogRef = useRef<HTMLDivElement>(null);
  useDialogFocus(dialogRef, onClose);
  const [revealed, setRevealed] = useState(false);
  const masked = clip.isSensitive && !revealed;
  const title = clip.title || 'Untitled';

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
            <h2 className="clip-modal__title">{masked ? maskSecret(title) : title}</h2>
            <time className="clip-modal__date" dateTime={clip.lastCopiedAt}>
              {fullDateTime(clip.lastCopiedAt)}
            </time>
            {showSource && clip.sourceApplication !== undefined && (
              <p className="clip-modal__source">From {clip.sourceApplication}</p>
            )}
          </div>
          {clip.isSensitive && (
            <button
              type="button"
              className="clip-modal__reveal"
              aria-pressed={revealed}
              onClick={() => setRevealed(!revealed)}
            >
              <Eye size={15} aria-hidden="true" />
              Reveal
            </button>
          )}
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
          <ClipModalContent clip={clip} masked={masked} />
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
            onClick={() => onDelete(clip.id)}
          >
            <Trash2 size={15} aria-hidden="true" />
            Delete
          </button>
        </footer>
      </div>
    </ModalBackdrop>
  );
}
