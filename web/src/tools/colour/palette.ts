import { clampRgb, toHex, type Rgb } from "./colourMath";

export const DEFAULT_PALETTE_BASE = "#3366FF";
const STEPS = [0, 20, -20, 40, -40];

/** The palette's own reading: the first "#" removed, 3 digits doubled, then exactly 6 hex digits. */
export function parsePaletteHex(text: string): Rgb | null {
  let t = text.replace("#", "");
  if (t.length === 3) t = [...t].map((c) => c + c).join("");
  if (!/^[0-9a-fA-F]{6}$/.test(t)) return null;
  return { r: parseInt(t.slice(0, 2), 16), g: parseInt(t.slice(2, 4), 16), b: parseInt(t.slice(4, 6), 16) };
}

/** Five lower-case swatches: the base, then +20, −20, +40 and −40 on every channel. */
export function palette(text: string): string[] {
  const base = parsePaletteHex(text);
  if (!base) return [];
  return STEPS.map((d) => toHex(clampRgb({ r: base.r + d, g: base.g + d, b: base.b + d })));
}
