import { action } from '../action';
import { hslToRgb, rgbToHsl, type Rgba } from '../colorConversion';
import { roundHalfUp } from '../text';
import { parsingDetector } from '../parsingDetector';
import type { Detection } from '../types';

const HEX = /^#([\da-f]{3}|[\da-f]{4}|[\da-f]{6}|[\da-f]{8})$/;
const RGB = /^(rgba?)\(\s*(\d{1,3})\s*,\s*(\d{1,3})\s*,\s*(\d{1,3})(?:\s*,\s*(0|1|0?\.\d+))?\s*\)$/;
const HSL =
  /^(hsla?)\(\s*(-?\d+(?:\.\d+)?)\s*,\s*(\d+(?:\.\d+)?)%\s*,\s*(\d+(?:\.\d+)?)%(?:\s*,\s*(0|1|0?\.\d+))?\s*\)$/;

function readHex(digits: string): Rgba {
  const full = digits.length <= 4 ? [...digits].map((digit) => digit + digit).join('') : digits;
  const pair = (index: number): number => parseInt(full.slice(index * 2, index * 2 + 2), 16);
  return {
    red: pair(0),
    green: pair(1),
    blue: pair(2),
    alpha: full.length === 8 ? pair(3) / 255 : 1,
  };
}

/** "rgba"/"hsla" exactly when an alpha is written; undefined when they disagree. */
function readAlpha(name: string, written: string | undefined): number | undefined {
  if (name.endsWith('a') !== (written !== undefined)) return undefined;
  return written === undefined ? 1 : Math.min(Math.max(Number(written), 0), 1);
}

function readColor(text: string): Rgba | undefined {
  // Every notation starts so; skips lower-casing long texts that cannot be colours.
  if (!/^[#rh]/i.test(text)) return undefined;
  const lower = text.toLowerCase();
  const hex = HEX.exec(lower);
  if (hex) return readHex(hex[1] ?? '');

  const rgb = RGB.exec(lower);
  if (rgb) {
    const [, name = '', red, green, blue, written] = rgb;
    const alpha = readAlpha(name, written);
    const channels = [red, green, blue].map(Number);
    if (alpha === undefined || channels.some((channel) => channel > 255)) return undefined;
    const [r = 0, g = 0, b = 0] = channels;
    return { red: r, green: g, blue: b, alpha };
  }

  const hsl = HSL.exec(lower);
  if (hsl) {
    const [, name = '', hue, saturation, lightness, written] = hsl;
    const alpha = readAlpha(name, written);
    const [h = 0, s = 0, l = 0] = [hue, saturation, lightness].map(Number);
    if (alpha === undefined || s > 100 || l > 100) return undefined;
    return { ...hslToRgb(h, s, l), alpha };
  }
  return undefined;
}

const hexByte = (value: number): string => value.toString(16).toUpperCase().padStart(2, '0');

/** Three decimals at most, no trailing zeros: 0.5, 0.502, 0. */
const alphaText = (alpha: number): string => String(roundHalfUp(alpha * 1000) / 1000);

function colorDetection(color: Rgba): Detection {
  const { red, green, blue, alpha } = color;
  const translucent = alpha < 1;
  const { hue, saturation, lightness } = rgbToHsl(color);
  const hex = `#${hexByte(red)}${hexByte(green)}${hexByte(blue)}${translucent ? hexByte(roundHalfUp(alpha * 255)) : ''}`;
  const rgb = translucent
    ? `rgba(${red}, ${green}, ${blue}, ${alphaText(alpha)})`
    : `rgb(${red}, ${green}, ${blue})`;
  const hsl = translucent
    ? `hsla(${hue}, ${saturation}%, ${lightness}%, ${alphaText(alpha)})`
    : `hsl(${hue}, ${saturation}%, ${lightness}%)`;
  return {
    type: 'color',
    confidence: 0.98,
    badge: 'COLOR',
    preview: hex,
    metadata: { hex, rgb, hsl, swatch: hex, alpha },
    availableActions: [
      action('color-copy-hex', 'HEX', 'hash'),
      action('color-copy-rgb', 'RGB', 'palette'),
      action('color-copy-hsl', 'HSL', 'sliders'),
    ],
    searchText: `color colour ${hex} ${rgb} ${hsl}`,
  };
}

/** Hexadecimal, rgb()/rgba() or hsl()/hsla() notation, in either case. */
export const colorDetector = parsingDetector('color', 60, readColor, colorDetection);
