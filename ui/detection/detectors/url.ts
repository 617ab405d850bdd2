import { action, copyOriginalAction } from '../action';
import { parsingDetector } from '../parsingDetector';
import type { Detection, SmartAction } from '../types';

const TRACKING_PARAMETERS = new Set([
  'utm_source',
  'utm_medium',
  'utm_campaign',
  'utm_term',
  'utm_content',
  'fbclid',
  'gclid',
]);
const VIDEO_ID = /^[\w-]{11}$/;
const VIDEO_PATH = /^\/(?:embed|shorts|live)\/([\w-]{11})(?:\/|$)/;
const SHORT_LINK_HOST = 'youtu.be';
const WATCH_HOSTS = new Set(['youtube.com', 'm.youtube.com']);

interface WebAddress {
  url: string;
  cleanUrl: string;
  domain: string;
  protocol: string;
  path: string;
  videoId?: string;
}

const HTTP_SCHEME_START = /^[\0-\x20]*h[\t\n\r]*t[\t\n\r]*t[\t\n\r]*p[\t\n\r]*(?:s[\t\n\r]*)?:/i;

/**
 * Whether the text may parse as an http or https address: past the leading
 * controls and spaces the parser drops, and with the tabs and line breaks it
 * removes, it opens with "http:" or "https:". Spares other texts a parse and a
 * thrown error.
 */
export function mayBeWebAddress(text: string): boolean {
  return HTTP_SCHEME_START.test(text);
}

function parseWebAddress(text: string): URL | undefined {
  if (!mayBeWebAddress(text)) return undefined;
  try {
    const parsed = new URL(text);
    return parsed.protocol === 'http:' || parsed.protocol === 'https:' ? parsed : undefined;
  } catch {
    return undefined;
  }
}

/** Removes tracking parameters; the rest of the query is then rewritten form-encoded. */
function withoutTracking(url: string): string {
  const cleaned = new URL(url);
  for (const name of new Set(cleaned.searchParams.keys())) {
    if (TRACKING_PARAMETERS.has(name.toLowerCase())) cleaned.searchParams.delete(name);
  }
  return cleaned.href;
}

/** Hosts are already lower case, so the domain serves as the host to compare. */
function youTubeVideoId(address: URL, host: string): string | undefined {
  if (host === SHORT_LINK_HOST) {
    const segment = address.pathname.split('/').find((part) => part !== '');
    return segment !== undefined && VIDEO_ID.test(segment) ? segment : undefined;
  }
  if (!WATCH_HOSTS.has(host)) return undefined;
  const watched = address.searchParams.get('v');
  if (watched !== null && VIDEO_ID.test(watched)) return watched;
  return VIDEO_PATH.exec(address.pathname)?.[1];
}

function readWebAddress(text: string): WebAddress | undefined {
  const parsed = parseWebAddress(text);
  if (parsed === undefined) return undefined;
  const domain = parsed.hostname.replace(/^www\./, '');
  const videoId = youTubeVideoId(parsed, domain);
  return {
    url: parsed.href,
    cleanUrl: withoutTracking(parsed.href),
    domain,
    protocol: parsed.protocol.slice(0, -1),
    path: parsed.pathname,
    ...(videoId !== undefined && { videoId }),
  };
}

function urlActions(address: WebAddress): SmartAction[] {
  return [
    action('url-open', 'Open', 'external-link', 'external'),
    copyOriginalAction(),
    action('url-copy-clean', 'Clean URL', 'sparkles'),
    ...(address.cleanUrl !== address.url
      ? [action('url-remove-tracking', 'Remove Tracking', 'eraser')]
      : []),
    action('url-open-private', 'Private', 'shield', 'external'),
    action('url-qr', 'QR', 'qr-code'),
    action('url-copy-domain', 'Domain', 'globe'),
    ...(address.videoId !== undefined ? [action('url-copy-video-id', 'Video ID', 'video')] : []),
  ];
}

function urlDetection(address: WebAddress): Detection {
  const { url, cleanUrl, domain, protocol, videoId } = address;
  return {
    type: 'url',
    confidence: 0.99,
    badge: 'URL',
    preview: domain,
    metadata: { url, cleanUrl, domain, protocol, ...(videoId !== undefined && { videoId }) },
    availableActions: urlActions(address),
    searchText: `url link ${domain} ${address.path} ${videoId ?? ''}`,
  };
}

/** An absolute http or https address, as a browser's URL parser reads it. */
export const urlDetector = parsingDetector('url', 90, readWebAddress, urlDetection);
