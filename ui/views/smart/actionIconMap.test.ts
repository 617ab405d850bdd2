import { Clock, Copy, Sparkles } from 'lucide-react';
import { expect, test } from 'vitest';
import { actionGlyph } from './actionIconMap';

test.each([
  ['copy', Copy],
  ['calendar', Clock],
  ['hash', Sparkles],
  ['align-left', Sparkles],
  ['lock', Sparkles],
  ['constructor', Sparkles],
  ['', Sparkles],
])('%j shows its glyph', (icon, glyph) => {
  expect(actionGlyph(icon)).toBe(glyph);
});
