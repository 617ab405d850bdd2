import { detectionLifetime } from './detectionLifetime';
import type { DetectionLifetime } from './detectionLifetime';
import { standardDetectors } from './detectors';
import { buildActionEffect } from './effects';
import { plainTextDetection } from './fallback';
import { localZone } from './localFormats';
import { trimText } from './text';
import type { ActionEffect, Detection, Detector } from './types';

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

export interface SearchKeyReading {
  key: string;
  lifetime: DetectionLifetime;
  /** The locale and time zone a date's key was written in. */
  zone?: string;
}

/**
 * The search keys of one pass over the history, with how long each holds. A date's is written
 * in the locale and time zone that the pass reads once (or is given), at the first date it
 * meets: neither changes while a script runs.
 */
export function searchKeyReader(zoneOfPass?: string): (text: string) => SearchKeyReading {
  let zone = zoneOfPass;
  const zoneNow = (): string => (zone ??= localZone());
  return (text) => {
    const detection = detectionRegistry.detect(text);
    const { badge, type, preview, searchText } = detection;
    const key = [badge, type, preview, searchText].join(' ');
    const lifetime = detectionLifetime(detection);
    return lifetime === 'zone' ? { key, lifetime, zone: zoneNow() } : { key, lifetime };
  };
}

/** What the history search matches a clip against. */
export function searchKey(text: string): string {
  return searchKeyReader()(text).key;
}
