import { useEffect, useRef } from 'react';
import { Trash2 } from 'lucide-react';
import { ModalBackdrop } from '../common/ModalBackdrop';

interface DeleteNoteDialogProps {
  title: string;
  onCancel(): void;
  onConfirm(): void;
}

/** Asks before a note goes to the trash. */
export function DeleteNoteDialog({ title, onCancel, onConfirm }: DeleteNoteDialogProps) {
  const cancelRef = useRef<HTMLButtonElement>(null);
  // The harmless choice takes the focus.
  useEffect(() => cancelRef.current?.focus(), []);

  return (
    <ModalBackdrop onDismiss={onCancel}>
      <div className="delete-note" role="dialog" aria-modal="true" aria-label="Delete note">
        <h2 className="delete-note__heading">
          <Trash2 size={17} aria-hidden="true" />
          Delete note?
        </h2>
        <p className="delete-note__text">
          Move <strong>{title || 'Untitled'}</strong> to Trash?
        </p>
        <div className="delete-note__buttons">
          <button ref={cancelRef} type="button" className="home-button" onClick={onCancel}>
            Cancel
          </button>
          <button
            type="button"
            className="home-button home-button--danger-solid"
            onClick={onConfirm}
          >
            Delete
          </button>
        </div>
      </div>
    </ModalBackdrop>
  );
}
