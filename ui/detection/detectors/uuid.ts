import { action, copyOriginalAction } from '../action';
import { parsingDetector } from '../parsingDetector';
import type { Detection } from '../types';

const UUID = /^([0-9a-f]{8})-([0-9a-f]{4})-([1-8][0-9a-f]{3})-([89ab][0-9a-f]{3})-([0-9a-f]{12})$/i;

function uuidDetection(text: string): Detection {
  const uuid = text.toLowerCase();
  const version = Number(uuid.charAt(14));
  return {
    type: 'uuid',
    confidence: 0.99,
    badge: 'UUID',
    preview: `UUID · Version ${version}`,
    metadata: { uuid, version },
    availableActions: [copyOriginalAction(), action('uuid-generate', 'Generate New', 'refresh-cw')],
    searchText: `uuid guid version ${version} ${uuid}`,
  };
}

/** The canonical 8-4-4-4-12 form with version 1 to 8 and the RFC variant. */
export const uuidDetector = parsingDetector(
  'uuid',
  45,
  (text) => (UUID.test(text) ? text : undefined),
  uuidDetection,
);
