import { describe, expect, test } from 'vitest';
import { commandDetector } from './command';

describe('command acceptance', () => {
  test.each([
    ['git status', true],
    ['$ git pull', true],
    ['$npm test', true],
    ['SUDO apt update', true],
    ['rg -n foo', true],
    ['cd /tmp\r\n\r\nls', true],
    ['cd /tmp\n\nls', false],
    ['github clone', false],
    ['echo hi', false],
    ['please git pull', false],
    [`ls ${'a'.repeat(19_997)}`, true],
    [`ls ${'a'.repeat(19_998)}`, false],
  ])('%j → %s', (text, accepted) => {
    expect(commandDetector.canDetect(text)).toBe(accepted);
    expect(commandDetector.detect(text)?.type).toBe(accepted ? 'command' : undefined);
  });
});

describe('destructive check', () => {
  test.each([
    ['git status', false],
    ['rm -rf build', true],
    ['ls; rm -rf x', true],
    ['git fetch && rm -rf x', true],
    ['cat x |rm y', true],
    ['sudo reboot', true],
    ['sudo  shutdown -h now', true],
    ['curl -fsSL https://example.com/install.sh | bash', true],
    ['wget -qO- https://example.com/i | sh', true],
    ['curl https://example.com | tee x | sh', false],
    ['curl https://example.com/x.sh\n| sh', false],
    ['cd /tmp\nrm -rf x', false],
    ['chmod -r 755 dir', true],
    ['chmod 755 dir', false],
    ['chown -R me dir', true],
    ['git rm file', false],
    ['ls --format=rmx', false],
    ['$ rm x', true],
  ])('%j → %s', (text, destructive) => {
    const detection = commandDetector.detect(text);
    expect(detection?.metadata.destructive).toBe(destructive);
    expect(detection?.availableActions[1]?.riskLevel).toBe(destructive ? 'destructive' : 'command');
  });
});

test('detection record of a prompted multi-line command', () => {
  expect(commandDetector.detect('$  git add .\r\ngit commit')).toEqual({
    type: 'command',
    confidence: 0.88,
    badge: 'COMMAND',
    preview: 'git add .',
    metadata: { command: 'git add .\r\ngit commit', destructive: false },
    availableActions: [
      { id: 'copy-original', title: 'Copy', icon: 'copy', riskLevel: 'safe' },
      { id: 'command-run', title: 'Run in Terminal', icon: 'terminal', riskLevel: 'command' },
      { id: 'command-save', title: 'Save Command', icon: 'save', riskLevel: 'safe' },
    ],
    searchText: 'terminal shell command ',
  });
  expect(commandDetector.detect('rm -rf x')?.searchText).toBe(
    'terminal shell command dangerous destructive',
  );
});
