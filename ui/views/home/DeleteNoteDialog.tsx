import { useRef } from 'react';
import { Trash2 } from 'lucide-react';
import { ModalBackdrop } from '../common/ModalBackdrop';
import { useDialogFocus } from '../common/useDialogFocus';

interface DeleteNoteDialogProps {
  title: string;
  onCancel(): void;
  onConfirm(): void;
}

/** Asks before a note goes to the trash. */
export function DeleteNoteDialog({ title, onCancel, onConfirm }: DeleteNoteDialogProps) {
  const dialogRef = useRef<HTMLDivElement>(null);
  // The harmless choice comes first, so it takes the focus.
  useDialogFocus(dialogRef, onCancel);

  return (
    <ModalBackdrop onDismiss={onCancel}>
      <div
        ref={dialogRef}
        className="delete-note"
        role="dialog"
        aria-modal="true"
        aria-label="Delete note"
      >
        <h2 className="delete-note__heading">
          <Trash2 size={17} aria-hidden="true" />
          Delete note?
        </h2>
        <p className="delete-note__text">
          Move <strong>{title}</strong> to Trash?
        </p>
        <div className="delete-note__buttons">
          <button type="button" className="home-button" onClick={onCancel}>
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
