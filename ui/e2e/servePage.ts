// Serves the built page for the whole run; tests read its address with inject('pageUrl').

import type { TestProject } from 'vitest/node';
import { startPagePreview } from './pagePreview';

declare module 'vitest' {
  export interface ProvidedContext {
    pageUrl: string;
  }
}

export default async function servePage(project: TestProject) {
  // PAGE_DIST names another build of the page to test, e.g. one made with `vite build --outDir`.
  const preview = await startPagePreview(process.env['PAGE_DIST']);
  project.provide('pageUrl', preview.url);
  return preview.close;
}
