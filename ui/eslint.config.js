import js from '@eslint/js';
import tseslint from 'typescript-eslint';
import reactHooks from 'eslint-plugin-react-hooks';

// Imports flow one way: detection and bridge stand alone, model uses both, views use all.
const forbid = (...folders) => ({
  'no-restricted-imports': [
    'error',
    {
      patterns: folders.map((folder) => ({
        group: [`**/${folder}`, `**/${folder}/*`],
        message: `This layer may not import ${folder}/.`,
      })),
    },
  ],
});

const TESTS = ['**/*.test.ts', '**/*.test.tsx'];

export default tseslint.config(
  { ignores: ['dist', 'node_modules'] },
  js.configs.recommended,
  ...tseslint.configs.strict,
  {
    files: ['**/*.{ts,tsx}'],
    plugins: { 'react-hooks': reactHooks },
    rules: reactHooks.configs.recommended.rules,
  },
  // Production code never imports the test support in testing/; tests may.
  { files: ['detection/**'], ignores: TESTS, rules: forbid('bridge', 'model', 'views', 'testing') },
  { files: ['detection/**/*.test.*'], rules: forbid('bridge', 'model', 'views') },
  { files: ['bridge/**'], ignores: TESTS, rules: forbid('detection', 'model', 'views', 'testing') },
  { files: ['bridge/**/*.test.*'], rules: forbid('detection', 'model', 'views') },
  { files: ['model/**'], ignores: TESTS, rules: forbid('views', 'testing') },
  { files: ['model/**/*.test.*'], rules: forbid('views') },
  { files: ['views/**'], ignores: TESTS, rules: forbid('testing') },
);
