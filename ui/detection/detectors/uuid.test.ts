import { describe, expect, test } from 'vitest';
import { uuidDetector } from './uuid';

describe('uuid detector', () => {
  test('an upper-case UUID is detected and lower-cased', () => {
    expect(uuidDetector.detect('3F2504E0-4F89-41D3-9A0C-0305E82C3301')).toEqual({
      type: 'uuid',
      confidence: 0.99,
      badge: 'UUID',
      preview: 'UUID · Version 4',
      metadata: { uuid: '3f2504e0-4f89-41d3-9a0c-0305e82c3301', version: 4 },
      availableActions: [
        { id: 'copy-original', title: 'Copy', icon: 'copy', riskLevel: 'safe' },
        { id: 'uuid-generate', title: 'Generate New', icon: 'refresh-cw', riskLevel: 'safe' },
      ],
      searchText: 'uuid guid version 4 3f2504e0-4f89-41d3-9a0c-0305e82c3301',
    });
  });

  test.each([
    ['00000000-0000-0000-0000-000000000000', false],
    ['3f2504e0-4f89-01d3-9a0c-0305e82c3301', false],
    ['3f2504e0-4f89-91d3-9a0c-0305e82c3301', false],
    ['3f2504e0-4f89-41d3-7a0c-0305e82c3301', false],
    ['3f2504e04f8941d39a0c0305e82c3301', false],
    ['{3f2504e0-4f89-41d3-9a0c-0305e82c3301}', false],
    ['3f2504e0-4f89-81d3-ba0c-0305e82c3301', true],
    ['3f2504e0-4f89-11d3-8a0c-0305e82c3301', true],
  ])('%s accepted: %s', (text, accepted) => {
    expect(uuidDetector.canDetect(text)).toBe(accepted);
  });
});
