import type { Detection, DetectionType } from '../../detection';
import { ColorSwatch } from './ColorSwatch';

function tone(type: DetectionType): 'error' | 'warning' | 'accent' {
  if (type === 'terminal-error') return 'error';
  if (type === 'jwt') return 'warning';
  return 'accent';
}

/** The type pill of a detection; plain text gets none. */
export function SmartTypeBadge({ detection }: { detection: Detection }) {
  if (detection.type === 'text') return null;
  return (
    <span className={`smart-badge smart-badge--${tone(detection.type)}`}>
      <ColorSwatch detection={detection} />
      {detection.badge}
    </span>
  );
}
