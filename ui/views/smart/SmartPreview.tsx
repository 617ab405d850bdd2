import type { Detection, DetectionType } from '../../detection';
import { ColorSwatch } from './ColorSwatch';

// Their preview only repeats the clip's own first line.
const WITHOUT_PREVIEW: ReadonlySet<DetectionType> = new Set(['text', 'code', 'command']);

/** The one-line preview chip of a detection. */
export function SmartPreview({ detection }: { detection: Detection }) {
  if (WITHOUT_PREVIEW.has(detection.type)) return null;
  return (
    <span className="smart-preview" title={detection.preview}>
      <ColorSwatch detection={detection} />
      <span className="smart-preview__text">{detection.preview}</span>
    </span>
  );
}
