import { clampRgb, hslText, hslToRgb, parseHex, rgbText, rgbToHsl, toHex, type Hsl, type Rgb } from "./colourMath";

export const DEFAULT_COLOR = "#3b82f6";

/** Everything the converter's boxes show for one colour; the hex in lower case. */
export type ColorBoxes = { hex: string; rgb: Rgb; hsl: Hsl; line: string };

function boxesOf(rgb: Rgb): ColorBoxes {
  const c = clampRgb(rgb);
  const hsl = rgbToHsl(c);
  return { hex: toHex(c), rgb: c, hsl, line: `${rgbText(c)} · ${hslText(hsl)}` };
}

/** After the HEX box loses focus; invalid hex changes nothing (null). */
export function colorFromHex(text: string): ColorBoxes | null {
  const rgb = parseHex(text);
  return rgb && boxesOf(rgb);
}

/** After an RGB box loses focus; a value that is not a number counts as 0. */
export function colorFromRgb(r: number, g: number, b: number): ColorBoxes {
  const n = (v: number) => (Number.isNaN(v) ? 0 : v);
  return boxesOf({ r: n(r), g: n(g), b: n(b) });
}

/** After an HSL box loses focus. */
export function colorFromHsl(h: number, s: number, l: number): ColorBoxes {
  const n = (v: number) => (Number.isNaN(v) ? 0 : v);
  return boxesOf(hslToRgb(n(h), n(s), n(l)));
}
