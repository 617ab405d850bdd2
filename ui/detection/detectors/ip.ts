import { action, copyOriginalAction } from '../action';
import { parsingDetector } from '../parsingDetector';
import type { Detection } from '../types';

interface IpAddress {
  address: string;
  version: 4 | 6;
  scope: string;
}

const IPV4_PART = /^(?:0|[1-9]\d{0,2})$/;
const IPV6_GROUP = /^[0-9a-f]{1,4}$/i;
/** "[" + six groups of four + an IPv4 tail + "]": nothing longer can be an address. */
const LONGEST_ADDRESS = 47;

/** The four numbers of a dotted IPv4 address without leading zeros. */
function ipv4Parts(text: string): number[] | undefined {
  const parts = text.split('.');
  if (parts.length !== 4 || !parts.every((part) => IPV4_PART.test(part))) return undefined;
  const numbers = parts.map(Number);
  return numbers.every((value) => value <= 255) ? numbers : undefined;
}

function ipv4Scope([first, second = 0]: number[]): string {
  if (first === 127) return 'Loopback';
  if (first === 169 && second === 254) return 'Link-local';
  if (first === 10 || (first === 172 && second >= 16 && second <= 31)) return 'Private';
  if (first === 192 && second === 168) return 'Private';
  return 'Public';
}

/** Groups counted toward eight; an embedded IPv4 tail counts as two, undefined when invalid. */
function countGroups(half: string, mayEndInIpv4: boolean): number | undefined {
  if (half === '') return 0;
  const groups = half.split(':');
  let count = 0;
  for (const [index, group] of groups.entries()) {
    if (IPV6_GROUP.test(group)) count += 1;
    else if (mayEndInIpv4 && index === groups.length - 1 && ipv4Parts(group)) count += 2;
    else return undefined;
  }
  return count;
}

function isIpv6(text: string): boolean {
  if (!text.includes(':') || text.includes(':::')) return false;
  const halves = text.split('::');
  if (halves.length > 2) return false;
  const [head = '', tail] = halves;
  if (tail === undefined) return countGroups(head, true) === 8;
  // Only the very last group of the whole address may be IPv4, so not one before a final "::".
  const headCount = countGroups(head, false);
  const tailCount = countGroups(tail, true);
  return headCount !== undefined && tailCount !== undefined && headCount + tailCount < 8;
}

function ipv6Scope(address: string): string {
  if (address === '::') return 'Unspecified';
  if (address === '::1') return 'Loopback';
  const leading = parseInt(address.slice(0, address.indexOf(':')) || '0', 16);
  if ((leading & 0xffc0) === 0xfe80) return 'Link-local';
  if ((leading & 0xfe00) === 0xfc00) return 'Private';
  return 'Public';
}

function readIpAddress(text: string): IpAddress | undefined {
  if (text.length > LONGEST_ADDRESS) return undefined;
  const bare = text.replace(/^\[/, '').replace(/\]$/, '');
  const ipv4 = ipv4Parts(bare);
  if (ipv4) return { address: bare, version: 4, scope: ipv4Scope(ipv4) };
  if (!isIpv6(bare)) return undefined;
  const address = bare.toLowerCase();
  return { address, version: 6, scope: ipv6Scope(address) };
}

function ipDetection({ address, version, scope }: IpAddress): Detection {
  return {
    type: 'ip',
    confidence: 0.99,
    badge: 'IP',
    preview: `${address} · ${scope} IPv${version}`,
    metadata: { address, version, scope },
    availableActions: [
      copyOriginalAction(),
      action('ip-ping', 'Ping', 'activity', 'command'),
      action('ip-open-http', 'HTTP', 'globe', 'external'),
      action('ip-open-https', 'HTTPS', 'lock', 'external'),
    ],
    searchText: `ip address ipv${version} ${scope} ${address}`,
  };
}

/** A dotted IPv4 or a textual IPv6 address, optionally in square brackets; zones are refused. */
export const ipDetector = parsingDetector('ip', 50, readIpAddress, ipDetection);
