import { describe, expect, it } from 'vitest';
import { credentialHost } from './credentialHost';

describe('credentialHost', () => {
  it.each([
    ['', ''],
    ['github.com/login', 'github.com'],
    ['https://Accounts.Example.org:8443/sign-in', 'accounts.example.org'],
    ['http://localhost:3000', 'localhost'],
    ['not a url', 'not a url'],
    ['https://', 'https://'],
  ])('%j shows %j', (url, host) => {
    expect(credentialHost(url)).toBe(host);
  });
});
