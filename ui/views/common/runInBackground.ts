/**
 * Starts a store operation from an event handler without waiting for it. A failed write
 * leaves the history unchanged and the store shows nothing, so the failure is only logged.
 */
export function runInBackground(operation: Promise<unknown>): void {
  operation.catch((failure: unknown) => console.error(failure));
}
