// @vitest-environment jsdom
import { afterEach, describe, expect, test } from 'vitest';
import { assetUrl, createClipboardBridge } from './clipboard';
import { isDesktopShell, listen } from './shell';
import { emitTestEvent, installTestShell, removeTestShell } from '../testing/testShell';

afterEach(removeTestShell);

const clipboardBridge = createClipboardBridge();

describe('clipboard bridge', () => {
  test('inside the shell every operation is its shell service', async () => {
    const info = { fingerprint: 'ab12', width: 2, height: 1 };
    const calls = installTestShell(
      ({ name }) =>
        ({
          'clipboard.readText': 'copied',
          'clipboard.lastReadSource': 'XTerm',
          'clipboard.readImage': 7,
          'image.fromFile': 8,
        })[name] ?? (name === 'clipboard_image_fingerprint' ? info : null),
    );
    expect(isDesktopShell()).toBe(true);
    expect(await clipboardBridge.readText()).toBe('copied');
    expect(await clipboardBridge.lastReadSource()).toBe('XTerm');
    await clipboardBridge.writeText('x');
    await clipboardBridge.writeText('pw', { secret: true, clearAfterSeconds: 30 });
    expect(await clipboardBridge.readImage()).toBe(7);
    expect(await clipboardBridge.imageFromFile('/a.png')).toBe(8);
    expect(await clipboardBridge.fingerprint(7)).toEqual(info);
    await clipboardBridge.writeImage(8);
    await clipboardBridge.release(7);
    expect(calls.map(({ name, args }) => [name, args])).toEqual([
      ['clipboard.readText', {}],
      ['clipboard.lastReadSource', {}],
      ['clipboard.writeText', { text: 'x' }],
      ['clipboard.writeText', { text: 'pw', secret: true, clearAfterSeconds: 30 }],
      ['clipboard.readImage', {}],
      ['image.fromFile', { path: '/a.png' }],
      ['clipboard_image_fingerprint', { image: 7 }],
      ['clipboard.writeImage', { image: 8 }],
      ['image.release', { image: 7 }],
    ]);
  });

  test('a change is the shell event scrivlet://clipboard-changed', () => {
    installTestShell();
    let changes = 0;
    const unlisten = clipboardBridge.onChange(() => (changes += 1));
    emitTestEvent('scrivlet://clipboard-changed');
    unlisten();
    emitTestEvent('scrivlet://clipboard-changed');
    expect(changes).toBe(1);
  });

  test('standalone without a web clipboard reads empty text and has no images', async () => {
    expect(isDesktopShell()).toBe(false);
    expect(await clipboardBridge.readText()).toBe('');
    await expect(clipboardBridge.writeText('x')).resolves.toBeUndefined();
    await expect(clipboardBridge.readImage()).rejects.toThrow();
    expect(await clipboardBridge.lastReadSource()).toBeUndefined();
    expect(listen('scrivlet://open-sticky', () => undefined)).toBeTypeOf('function');
  });

  test('an asset address carries the whole path percent-encoded', () => {
    expect(assetUrl('/home/u/images/a b#1.png')).toBe(
      'asset://localhost/%2Fhome%2Fu%2Fimages%2Fa%20b%231.png',
    );
  });
});
