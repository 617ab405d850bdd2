import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import '../assets/styles.css';
import { historyStore } from '../model';
import { App } from './app/App';

// Asked before the first drawing, so the history is on its way while React draws.
void historyStore.getState().initialize();

const root = document.getElementById('root');
if (root) {
  createRoot(root).render(
    <StrictMode>
      <App />
    </StrictMode>,
  );
}
