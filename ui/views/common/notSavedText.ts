/**
 * What a view says when the store refused to save what the user wrote. The core refuses
 * with its message as a bare string; the page's own storage throws errors.
 */
export function notSavedText(failure: unknown): string {
  const reason =
    failure instanceof Error ? failure.message : typeof failure === 'string' ? failure : '';
  return reason === '' ? 'Not saved. Your text is still here: try again.' : `Not saved: ${reason}`;
}
