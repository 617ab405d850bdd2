// Test helper: the app shell on a history store of its own, booted.

import { act, render } from '@testing-library/react';
import { setUpHistory } from './testHistory';
import type { HistorySetup } from './testHistory';
import { HistoryStoreContext } from '../views/historyContext';
import { App } from '../views/app/App';

/** Lets pending promises settle, store operations and window commands included. */
export const settle = () => act(async () => undefined);

export async function renderApp(setup: HistorySetup = {}) {
  const history = setUpHistory({
    ...setup,
    settings: { startMonitoring: false, ...setup.settings },
  });
  render(
    <HistoryStoreContext.Provider value={history.store}>
      <App />
    </HistoryStoreContext.Provider>,
  );
  await settle();
  return history;
}
