import { standardDetectors } from './detectors';
import { buildActionEffect } from './effects';
import { plainTextDetection } from './fallback';
import { RecentCache } from './recentCache';
import { trimText } from './text';
import type { ActionEffect, Detection, DetectionType, Detector } from './types';

function detectWith(detector: Detector, trimmed: string): Detection | undefined {
  return detector.canDetect(trimmed) ? detector.detect(trimmed) : undefined;
}

/**
 * Recognises a text by asking each detector in turn, highest priority first.
 * It keeps no state: the same text always yields the same detections.
 */
export class DetectionRegistry {
  readonly detectors: readonly Detector[];

  constructor(detectors: readonly Detector[] = standardDetectors) {
    this.detectors = [...detectors].sort((first, second) => second.priority - first.priority);
  }

  /** Every detection of the text, in registry order; only a blank text yields the fallback here. */
  detectAll(text: string): Detection[] {
    const trimmed = trimText(text);
    if (trimmed === '') return [plainTextDetection(trimmed)];
    const detections: Detection[] = [];
    for (const detector of this.detectors) {
      const detection = detectWith(detector, trimmed);
      if (detection) detections.push(detection);
    }
    return detections;
  }

  /** The winning detection: the first in registry order, else the plain-text fallback. */
  detect(text: string): Detection {
    const trimmed = trimText(text);
    // Stopping at the first result picks the same winner as detectAll, without running the rest.
    for (const detector of trimmed === '' ? [] : this.detectors) {
      const detection = detectWith(detector, trimmed);
      if (detection) return detection;
    }
    return plainTextDetection(trimmed);
  }

  /**
   * The effect of an action for a clip text as stored (untrimmed), reading the detection
   * that offered it (by default the text's winner). Fails only for an unknown action id;
   * whether the detection offered the action is the caller's business.
   */
  execute(actionId: string, text: string, detection: Detection = this.detect(text)): ActionEffect {
    return buildActionEffect(actionId, text, detection);
  }
}

/** The single registry of the interface. */
export const detectionRegistry = new DetectionRegistry();

/** Winners whose key follows the clock (token expiry) or the locale and time zone (dates). */
const TIME_DEPENDENT_TYPES: ReadonlySet<DetectionType> = new Set(['jwt', 'date']);
/** Room for the keys of a large history, which the search reads in full at every keystroke. */
const searchKeys = new RecentCache<string, string>(20_000);

/**
 * What the history search matches a clip against. Kept by text, since the search
 * asks for every clip at each keystroke, unless the key can change with time.
 */
export function searchKey(text: string): string {
  const cached = searchKeys.get(text);
  if (cached !== undefined) return cached;
  const { badge, type, preview, searchText } = detectionRegistry.detect(text);
  const key = [badge, type, preview, searchText].join(' ');
  if (!TIME_DEPENDENT_TYPES.has(type)) searchKeys.set(text, key);
  return key;
}
