import fc from 'fast-check';
import { expect, test } from 'vitest';
import { hasCodeSyntax } from './codeSyntax';

test('agrees with the literal arrow, member and tag patterns', () => {
  const literal = /=>|\{\s*[\w"']+\s*[:=]|<\/?[A-Za-z][^>]*>/;
  const unit = fc.constantFrom('<', '>', '/', 'a', '{', ':', '=', ' ', '\n', '"');
  fc.assert(
    fc.property(fc.string({ unit, maxLength: 12 }), (text) => {
      expect(hasCodeSyntax(text)).toBe(literal.test(text));
    }),
    { numRuns: 2000 },
  );
});
