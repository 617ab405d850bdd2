import type { Detection, Detector, DetectorType } from './types';

/**
 * A detector whose acceptance test is one parse of the text; `detect` parses
 * again, so it stays safe to call alone.
 */
export function parsingDetector<Reading>(
  id: DetectorType,
  priority: number,
  read: (text: string) => Reading | undefined,
  describe: (reading: Reading) => Detection,
): Detector {
  return {
    id,
    priority,
    canDetect: (text) => read(text) !== undefined,
    detect(text) {
      const reading = read(text);
      return reading === undefined ? undefined : describe(reading);
    },
  };
}
