import fc from 'fast-check';
import { expect, test } from 'vitest';
import { codeDetector } from './code';

test.each([
  ['const x = 1;', true],
  ['  \t export default App', true],
  ['// helper\n    def run():', true],
  ['SELECT id FROM t', true],
  ['CREATE TABLE t (id int)', true],
  ['Then it all goes => wrong', true],
  ['See <b>this</b>', true],
  ['config { name: 1 }', true],
  ["{'a' = 2", true],
  ['the class of 2024', false],
  ['select id from t', false],
  ['constant effort', false],
  ['a < b > c', false],
  ['{ }', false],
  ['plain prose', false],
])('%j → %s', (text, accepted) => {
  expect(codeDetector.canDetect(text)).toBe(accepted);
  expect(codeDetector.detect(text)?.type).toBe(accepted ? 'code' : undefined);
});

test('finds line-opening keywords exactly where the literal pattern does', () => {
  const literal =
    /(?:^|\n)\s*(?:const|let|var|function|class|interface|import|export|def|fn|SELECT|CREATE TABLE)\b/;
  const unit = fc.constantFrom('let', 'fn', 'x', ' ', '\n', '\r', '\t', '\u2028');
  fc.assert(
    fc.property(fc.string({ unit, maxLength: 10 }), (text) => {
      expect(codeDetector.canDetect(text)).toBe(literal.test(text));
    }),
    { numRuns: 3000 },
  );
});

test('detection record', () => {
  expect(codeDetector.detect(`function f() {\n  return 1;\n}`)).toEqual({
    type: 'code',
    confidence: 0.74,
    badge: 'CODE',
    preview: 'function f() {',
    metadata: {},
    availableActions: [{ id: 'copy-original', title: 'Copy', icon: 'copy', riskLevel: 'safe' }],
    searchText: 'code snippet source programming',
  });
  expect(codeDetector.detect(`const s = '${'y'.repeat(200)}';`)?.preview).toHaveLength(120);
});
