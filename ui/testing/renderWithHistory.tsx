// Test helper: renders a view on a history store of its own, holding the given clips.

import { cleanup, render } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import type { ReactElement } from 'react';
import { afterEach, beforeEach, vi } from 'vitest';
import type { Clip } from '../model';
import { NOW, setUpHistory } from './testHistory';
import type { HistorySetup } from './testHistory';
import { HistoryStoreContext } from '../views/historyContext';

/** `clips` newest lastCopiedAt first, as the store keeps them. */
export function renderWithHistory(
  ui: ReactElement,
  clips: readonly Clip[] = [],
  wrapStorage?: HistorySetup['wrapStorage'],
) {
  const history = setUpHistory({ stored: clips, ...(wrapStorage && { wrapStorage }) });
  history.store.setState({ clips: [...clips], isReady: true });
  const user = userEvent.setup();
  const view = render(<HistoryStoreContext value={history.store}>{ui}</HistoryStoreContext>);
  return { ...history, ...view, user };
}

/** Every test of the file runs at the fixed clock (timers stay real) and leaves nothing behind. */
export function runViewTestsAtFixedClock(): void {
  beforeEach(() => {
    vi.useFakeTimers({ toFake: ['Date'] });
    vi.setSystemTime(NOW);
  });
  afterEach(() => {
    cleanup();
    vi.useRealTimers();
    localStorage.clear();
  });
}
