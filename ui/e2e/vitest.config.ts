import { defineConfig } from 'vitest/config';

// End-to-end tests: the built page (ui/dist) served locally, driven in Debian's Chromium.
export default defineConfig({
  test: {
    root: '.',
    include: ['e2e/**/*.e2e.ts'],
    globalSetup: ['e2e/servePage.ts'],
    environment: 'node',
    testTimeout: 30_000,
    hookTimeout: 30_000,
    // One browser at a time: each test launches its own.
    fileParallelism: false,
  },
});
