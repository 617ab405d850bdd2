// Serves the built page for the whole run; tests read its address with inject('pageUrl').

import type { TestProject } from 'vitest/node';
import { startPagePreview } from './pagePreview';

declare module 'vitest' {
  export interface ProvidedContext {
    pageUrl: string;
  }
}

export default async function servePage(project: TestProject) {
  const preview = await startPagePreview();
  project.provide('pageUrl', preview.url);
  return preview.close;
}
