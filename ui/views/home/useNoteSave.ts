import { useState } from 'react';
import { notSavedText } from '../common/notSavedText';

/**
 * Saves a note from a form that closes only once the store has kept it: a refused save
 * leaves the form open with what the user typed, and says why.
 */
export function useNoteSave(onSaved: () => void) {
  const [failure, setFailure] = useState<string>();
  const [saving, setSaving] = useState(false);
  const save = (operation: () => Promise<unknown>): void => {
    setSaving(true);
    setFailure(undefined);
    operation().then(onSaved, (refusal: unknown) => {
      setFailure(notSavedText(refusal));
      setSaving(false);
    });
  };
  return { failure, saving, save };
}
