import { defineConfig } from 'vitest/config';
import react from '@vitejs/plugin-react';
import { readFileSync } from 'node:fs';

const { version } = JSON.parse(readFileSync(new URL('package.json', import.meta.url), 'utf8')) as {
  version: string;
};

// The page lives in assets/; the build lands in dist/, which the core embeds.
export default defineConfig({
  root: 'assets',
  base: './',
  plugins: [react()],
  // The About group names the version package.json gives.
  define: { __APP_VERSION__: JSON.stringify(version) },
  build: {
    outDir: '../dist',
    emptyOutDir: true,
  },
  test: {
    root: '.',
    include: ['{bridge,detection,model,views}/**/*.test.{ts,tsx}'],
    environment: 'node',
    // Day labels and note grouping follow the local calendar; pin one that is not UTC.
    env: { TZ: 'America/New_York' },
  },
});
