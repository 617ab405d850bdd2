import type { Detection } from '../../detection';

/** The small square filled with a detected colour; nothing for other types. */
export function ColorSwatch({ detection }: { detection: Detection }) {
  const { swatch } = detection.metadata;
  if (detection.type !== 'color' || typeof swatch !== 'string') return null;
  return <span className="smart-swatch" style={{ background: swatch }} aria-hidden="true" />;
}
