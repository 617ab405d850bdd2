import { action, copyOriginalAction } from '../action';
import { parsingDetector } from '../parsingDetector';
import type { Detection } from '../types';

const LABEL = '[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?';
const EMAIL = new RegExp(`^[A-Za-z0-9.!#$%&'*+/=?^_\`{|}~-]+@(${LABEL}(?:\\.${LABEL})+)$`);

interface EmailAddress {
  email: string;
  domain: string;
}

function emailDetection({ email, domain }: EmailAddress): Detection {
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

function readEmail(text: string): EmailAddress | undefined {
  const domain = EMAIL.exec(text)?.[1];
  return domain === undefined ? undefined : { email: text, domain: domain.toLowerCase() };
}

/** A plain address: an unquoted local part, "@", and a domain of two or more labels. */
export const emailDetector = parsingDetector('email', 80, readEmail, emailDetection);
