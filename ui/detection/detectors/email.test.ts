import { describe, expect, test } from 'vitest';
import { emailDetector } from './email';

describe('email detector', () => {
  test('keeps the address as written and lower-cases the domain', () => {
    expect(emailDetector.detect("Ada.O'Neil+news@Mail.Example.COM")).toMatchObject({
      type: 'email',
      badge: 'EMAIL',
      confidence: 0.99,
      preview: 'mail.example.com',
      metadata: { email: "Ada.O'Neil+news@Mail.Example.COM", domain: 'mail.example.com' },
      searchText: "email mail Ada.O'Neil+news@Mail.Example.COM mail.example.com",
    });
    expect(
      emailDetector.detect('a@b.co')?.availableActions.map(({ id, riskLevel }) => [id, riskLevel]),
    ).toEqual([
      ['copy-original', 'safe'],
      ['email-compose', 'external'],
      ['email-copy-domain', 'safe'],
    ]);
  });

  test.each([
    ['mailto:ada@example.com', false],
    ['ada@localhost', false],
    ['ada@-example.com', false],
    ['ada@example-.com', false],
    ['ada@exa_mple.com', false],
    ['"ada"@example.com', false],
    ['ada@@example.com', false],
    [' ada@example.com', false],
    [`ada@${'a'.repeat(64)}.com`, false],
    [`ada@${'a'.repeat(63)}.com`, true],
    ['{ada}|~`#@x-1.example.io', true],
    ['ada@éxample.com', false],
  ])('%s accepted: %s', (text, accepted) => {
    expect(emailDetector.canDetect(text)).toBe(accepted);
  });
});
