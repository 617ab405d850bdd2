import { roundHalfUp } from './text';

/** Channels 0 to 255 and an opacity 0 to 1. */
export interface Rgba {
  red: number;
  green: number;
  blue: number;
  alpha: number;
}

export interface Hsl {
  hue: number;
  saturation: number;
  lightness: number;
}

/** Hue in degrees (any sign), saturation and lightness in percent. */
export function hslToRgb(hue: number, saturation: number, lightness: number): Omit<Rgba, 'alpha'> {
  const h = (((hue % 360) + 360) % 360) / 360;
  const s = Math.min(Math.max(saturation, 0), 100) / 100;
  const l = Math.min(Math.max(lightness, 0), 100) / 100;
  if (s === 0) {
    const grey = roundHalfUp(l * 255);
    return { red: grey, green: grey, blue: grey };
  }
  const q = l < 0.5 ? l * (1 + s) : l + s - l * s;
  const p = 2 * l - q;
  const channel = (offset: number): number => {
    let t = offset;
    if (t < 0) t += 1;
    if (t > 1) t -= 1;
    let value = p;
    if (t < 1 / 6) value = p + (q - p) * 6 * t;
    else if (t < 1 / 2) value = q;
    else if (t < 2 / 3) value = p + (q - p) * (2 / 3 - t) * 6;
    return roundHalfUp(value * 255);
  };
  return { red: channel(h + 1 / 3), green: channel(h), blue: channel(h - 1 / 3) };
}

/** Hue in whole degrees (360 can occur), saturation and lightness in whole percent. */
export function rgbToHsl({ red, green, blue }: Omit<Rgba, 'alpha'>): Hsl {
  const r = red / 255;
  const g = green / 255;
  const b = blue / 255;
  const max = Math.max(r, g, b);
  const min = Math.min(r, g, b);
  const lightness = (max + min) / 2;
  let hue = 0;
  let saturation = 0;
  if (max !== min) {
    const d = max - min;
    saturation = lightness > 0.5 ? d / (2 - max - min) : d / (max + min);
    if (max === r) hue = (g - b) / d + (g < b ? 6 : 0);
    else if (max === g) hue = (b - r) / d + 2;
    else hue = (r - g) / d + 4;
  }
  return {
    hue: roundHalfUp(hue * 60),
    saturation: roundHalfUp(saturation * 100),
    lightness: roundHalfUp(lightness * 100),
  };
}
