export type Rgb = { r: number; g: number; b: number };
/** Hue 0..359, saturation and lightness in percent with one decimal. */
export type Hsl = { h: number; s: number; l: number };
/** Integers: hue, saturation and value in percent. */
export type Hsv = { h: number; s: number; v: number };
/** Integer percentages. */
export type Cmyk = { c: number; m: number; y: number; k: number };

const clamp = (v: number, lo: number, hi: number) => Math.min(hi, Math.max(lo, v));
export const clampChannel = (v: number) => clamp(Math.round(v), 0, 255);
export const clampRgb = ({ r, g, b }: Rgb): Rgb => ({ r: clampChannel(r), g: clampChannel(g), b: clampChannel(b) });

/** Trimmed, one leading "#" removed, 3 (doubled) or 6 hex digits; null otherwise. */
export function parseHex(text: string): Rgb | null {
  const t = text.trim().replace(/^#/, "");
  if (!/^([0-9a-fA-F]{3}|[0-9a-fA-F]{6})$/.test(t)) return null;
  const six = t.length === 3 ? [...t].map((c) => c + c).join("") : t;
  return { r: parseInt(six.slice(0, 2), 16), g: parseInt(six.slice(2, 4), 16), b: parseInt(six.slice(4, 6), 16) };
}

/** "#rrggbb" in lower case, each channel rounded and clamped. */
export function toHex(rgb: Rgb): string {
  const { r, g, b } = clampRgb(rgb);
  return "#" + [r, g, b].map((v) => v.toString(16).padStart(2, "0")).join("");
}

export const toHexUpper = (rgb: Rgb) => toHex(rgb).toUpperCase();

const tenth = (v: number) => Math.round(v * 1000) / 10;

/** Hue as a fraction of a turn, shared by HSL and HSV. */
function hueOf(r: number, g: number, b: number, max: number, d: number): number {
  if (d === 0) return 0;
  if (max === r) return ((g - b) / d + (g < b ? 6 : 0)) / 6;
  if (max === g) return ((b - r) / d + 2) / 6;
  return ((r - g) / d + 4) / 6;
}

export function rgbToHsl(rgb: Rgb): Hsl {
  const r = rgb.r / 255;
  const g = rgb.g / 255;
  const b = rgb.b / 255;
  const max = Math.max(r, g, b);
  const min = Math.min(r, g, b);
  const l = (max + min) / 2;
  const d = max - min;
  const s = d === 0 ? 0 : l > 0.5 ? d / (2 - max - min) : d / (max + min);
  return { h: Math.round(hueOf(r, g, b, max, d) * 360), s: tenth(s), l: tenth(l) };
}

/** Chroma c, second component x and hue sector to channels plus the offset m. */
function fromChroma(h: number, c: number, m: number): Rgb {
  const x = c * (1 - Math.abs(((h / 60) % 2) - 1));
  const [r, g, b] =
    h < 60 ? [c, x, 0] : h < 120 ? [x, c, 0] : h < 180 ? [0, c, x] : h < 240 ? [0, x, c] : h < 300 ? [x, 0, c] : [c, 0, x];
  return { r: Math.round((r + m) * 255), g: Math.round((g + m) * 255), b: Math.round((b + m) * 255) };
}

/** Saturation and lightness in percent. */
export function hslToRgb(h: number, s: number, l: number): Rgb {
  const sf = s / 100;
  const lf = l / 100;
  const c = (1 - Math.abs(2 * lf - 1)) * sf;
  return fromChroma(h, c, lf - c / 2);
}

/** WCAG relative luminance. */
export function luminance({ r, g, b }: Rgb): number {
  const lin = (v: number) => {
    const c = v / 255;
    return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
  };
  return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}

export function contrastRatio(a: Rgb, b: Rgb): number {
  const la = luminance(a);
  const lb = luminance(b);
  return (Math.max(la, lb) + 0.05) / (Math.min(la, lb) + 0.05);
}

export function rgbToHsv(rgb: Rgb): Hsv {
  const r = rgb.r / 255;
  const g = rgb.g / 255;
  const b = rgb.b / 255;
  const max = Math.max(r, g, b);
  const d = max - Math.min(r, g, b);
  return {
    h: Math.round(hueOf(r, g, b, max, d) * 360),
    s: Math.round((max === 0 ? 0 : d / max) * 100),
    v: Math.round(max * 100),
  };
}

export function hsvToRgb(h: number, s: number, v: number): Rgb {
  const hue = ((h % 360) + 360) % 360;
  const sf = clamp(s, 0, 100) / 100;
  const vf = clamp(v, 0, 100) / 100;
  const c = vf * sf;
  return fromChroma(hue, c, vf - c);
}

export function rgbToCmyk(rgb: Rgb): Cmyk {
  const r = rgb.r / 255;
  const g = rgb.g / 255;
  const b = rgb.b / 255;
  const k = 1 - Math.max(r, g, b);
  if (k >= 1 - 1e-9) return { c: 0, m: 0, y: 0, k: 100 };
  const part = (v: number) => Math.round(((1 - v - k) / (1 - k)) * 100);
  return { c: part(r), m: part(g), y: part(b), k: Math.round(k * 100) };
}

export function cmykToRgb(c: number, m: number, y: number, k: number): Rgb {
  const f = (v: number) => clamp(v, 0, 100) / 100;
  const kk = 1 - f(k);
  return {
    r: Math.round(255 * (1 - f(c)) * kk),
    g: Math.round(255 * (1 - f(m)) * kk),
    b: Math.round(255 * (1 - f(y)) * kk),
  };
}

export const rgbText = ({ r, g, b }: Rgb) => `rgb(${r}, ${g}, ${b})`;
export const hslText = ({ h, s, l }: Hsl) => `hsl(${h}, ${s}%, ${l}%)`;
export const hsvText = ({ h, s, v }: Hsv) => `hsv(${h}, ${s}%, ${v}%)`;
export const cmykText = ({ c, m, y, k }: Cmyk) => `cmyk(${c}%, ${m}%, ${y}%, ${k}%)`;
