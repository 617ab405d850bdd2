import { action, copyOriginalAction } from '../action';
import type { Detection, Detector } from '../types';

const LABEL = '[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?';
const EMAIL = new RegExp(`^[A-Za-z0-9.!#$%&'*+/=?^_\`{|}~-]+@(${LABEL}(?:\\.${LABEL})+)$`);

function emailDetection(email: string, domain: string): Detection {
  return {
    type: 'email',
    confidence: 0.99,
    badge: 'EMAIL',
    preview: domain,
    metadata: { email, domain },
    availableActions: [
      copyOriginalAction(),
      action('email-compose', 'Compose', 'mail', 'external'),
      action('email-copy-domain', 'Domain', 'globe'),
    ],
    searchText: `email mail ${email} ${domain}`,
  };
}

/** A plain address: an unquoted local part, "@", and a domain of two or more labels. */
export const emailDetector: Detector = {
  id: 'email',
  priority: 80,
  canDetect: (text) => EMAIL.test(text),
  detect(text) {
    const domain = EMAIL.exec(text)?.[1];
    return domain === undefined ? undefined : emailDetection(text, domain.toLowerCase());
  },
};
