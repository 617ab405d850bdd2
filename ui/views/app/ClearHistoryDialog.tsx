import { clearableClips } from '../../model';
import { useHistory, useHistoryStore } from '../historyContext';
import { ConfirmDialog } from '../common/ConfirmDialog';
import { runInBackground } from '../common/runInBackground';

/** Says what a clearing of the history moves to the trash before it does so. */
export function ClearHistoryDialog({ onClose }: { onClose(): void }) {
  const store = useHistoryStore();
  const count = useHistory((state) => clearableClips(state.clips).length);
  const confirm = (): void => {
    runInBackground(store.getState().clearRecentHistory());
    onClose();
  };
  return (
    <ConfirmDialog
      title="Clear history?"
      confirmLabel="Clear history"
      onCancel={onClose}
      onConfirm={confirm}
    >
      <p>
        {count === 1 ? '1 clip moves' : `${count} clips move`} to the Trash. Favourites, snippets
        and notes stay.
      </p>
    </ConfirmDialog>
  );
}
