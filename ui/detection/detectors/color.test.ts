import { describe, expect, test } from 'vitest';
import { colorDetector } from './color';

describe('color detector', () => {
  test.each([
    ['#fff', '#FFFFFF', 'rgb(255, 255, 255)', 'hsl(0, 0%, 100%)', 1],
    ['#ff000080', '#FF000080', 'rgba(255, 0, 0, 0.502)', 'hsla(0, 100%, 50%, 0.502)', 128 / 255],
    ['#0F08', '#00FF0088', 'rgba(0, 255, 0, 0.533)', 'hsla(120, 100%, 50%, 0.533)', 136 / 255],
    ['rgba(0, 0, 0, 1)', '#000000', 'rgb(0, 0, 0)', 'hsl(0, 0%, 0%)', 1],
    ['rgba(10,20,30,.5)', '#0A141E80', 'rgba(10, 20, 30, 0.5)', 'hsla(210, 50%, 8%, 0.5)', 0.5],
    ['rgba(1, 2, 3, 0)', '#01020300', 'rgba(1, 2, 3, 0)', 'hsla(210, 50%, 1%, 0)', 0],
    ['RGB(1, 2, 3)', '#010203', 'rgb(1, 2, 3)', 'hsl(210, 50%, 1%)', 1],
    ['rgb(255, 0, 1)', '#FF0001', 'rgb(255, 0, 1)', 'hsl(360, 100%, 50%)', 1],
    ['hsl(0, 0%, 50%)', '#808080', 'rgb(128, 128, 128)', 'hsl(0, 0%, 50%)', 1],
    ['hsl(-30, 50%, 50%)', '#BF4080', 'rgb(191, 64, 128)', 'hsl(330, 50%, 50%)', 1],
    [
      'HSLA(120.5, 100%, 25%, 0.25)',
      '#00800140',
      'rgba(0, 128, 1, 0.25)',
      'hsla(120, 100%, 25%, 0.25)',
      0.25,
    ],
  ])('%s → %s, %s, %s', (text, hex, rgb, hsl, alpha) => {
    const detection = colorDetector.detect(text);
    expect(detection?.metadata).toEqual({ hex, rgb, hsl, swatch: hex, alpha });
    expect(detection?.preview).toBe(hex);
    expect(detection?.searchText).toBe(`color colour ${hex} ${rgb} ${hsl}`);
  });

  test('hsl(-30, …) is the colour of hsl(330, …)', () => {
    expect(colorDetector.detect('hsl(-30, 50%, 50%)')?.metadata['hex']).toBe(
      colorDetector.detect('hsl(330, 50%, 50%)')?.metadata['hex'],
    );
  });

  test.each([
    'rgb(0, 0, 0, 0.5)',
    'rgba(0, 0, 0)',
    'rgb(256, 0, 0)',
    'rgba(0, 0, 0, 1.0)',
    'rgba(0, 0, 0, 50%)',
    'hsl(0, 101%, 50%)',
    'hsla(0, 0%, 50%)',
    '#ff',
    '#fffff',
    '#ggg',
    'red',
    'rgb(0 0 0)',
  ])('%s is not a colour', (text) => {
    expect(colorDetector.canDetect(text)).toBe(false);
  });
});
