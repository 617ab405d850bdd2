import { describe, expect, test } from 'vitest';
import { ipDetector } from './ip';

describe('ip detector', () => {
  test.each([
    ['127.0.0.1', '127.0.0.1', 4, 'Loopback'],
    ['169.254.10.1', '169.254.10.1', 4, 'Link-local'],
    ['10.0.0.1', '10.0.0.1', 4, 'Private'],
    ['172.16.0.1', '172.16.0.1', 4, 'Private'],
    ['172.31.0.1', '172.31.0.1', 4, 'Private'],
    ['172.32.0.1', '172.32.0.1', 4, 'Public'],
    ['192.168.1.1', '192.168.1.1', 4, 'Private'],
    ['0.0.0.0', '0.0.0.0', 4, 'Public'],
    ['[8.8.8.8]', '8.8.8.8', 4, 'Public'],
    ['::', '::', 6, 'Unspecified'],
    ['::1', '::1', 6, 'Loopback'],
    ['::1]', '::1', 6, 'Loopback'],
    ['[::1', '::1', 6, 'Loopback'],
    ['0:0:0:0:0:0:0:1', '0:0:0:0:0:0:0:1', 6, 'Public'],
    ['FE80::1', 'fe80::1', 6, 'Link-local'],
    ['febf::1', 'febf::1', 6, 'Link-local'],
    ['fec0::1', 'fec0::1', 6, 'Public'],
    ['fd12:3456::1', 'fd12:3456::1', 6, 'Private'],
    ['fc00::', 'fc00::', 6, 'Private'],
    ['::ffff:192.168.0.1', '::ffff:192.168.0.1', 6, 'Public'],
    ['1:2:3:4:5:6:1.2.3.4', '1:2:3:4:5:6:1.2.3.4', 6, 'Public'],
    ['2001:db8::8a2e:370:7334', '2001:db8::8a2e:370:7334', 6, 'Public'],
    ['1:2:3:4:5:6:7::', '1:2:3:4:5:6:7::', 6, 'Public'],
  ])('%s → %s IPv%i %s', (text, address, version, scope) => {
    const detection = ipDetector.detect(text);
    expect(detection?.metadata).toEqual({ address, version, scope });
    expect(detection?.preview).toBe(`${address} · ${scope} IPv${version}`);
    expect(detection?.searchText).toBe(`ip address ipv${version} ${scope} ${address}`);
  });

  test.each([
    '01.2.3.4',
    '256.1.1.1',
    '1.2.3',
    '1.2.3.4.5',
    '1.2.3.-4',
    'fe80::1%eth0',
    ':::',
    '1::2::3',
    '1:2:3:4:5:6:7:8:9',
    '1:2:3:4:5:6:7',
    '1:2:3:4:5:6:7:8::',
    '1:2:3:4:5:6:7::8',
    '12345::',
    ':1',
    '1.2.3.4::',
    '::1.2.3.4:1',
    'g::1',
    ':',
    '[[::1]]',
  ])('%s is not an IP address', (text) => {
    expect(ipDetector.canDetect(text)).toBe(false);
  });

  test('offers ping as a command and the web openers as external', () => {
    expect(
      ipDetector.detect('::1')?.availableActions.map(({ id, riskLevel }) => `${id}:${riskLevel}`),
    ).toEqual([
      'copy-original:safe',
      'ip-ping:command',
      'ip-open-http:external',
      'ip-open-https:external',
    ]);
  });
});
