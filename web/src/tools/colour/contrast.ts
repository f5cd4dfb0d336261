import { contrastRatio } from "./colourMath";
import { parsePaletteHex } from "./palette";

export const DEFAULT_CONTRAST = { foreground: "#111111", background: "#FFFFFF" };

export type ContrastCheck = { ratio: number; verdict: string; line: string };

/** WCAG contrast; an invalid colour on either side counts as ratio 1. */
export function checkContrast(foreground: string, background: string): ContrastCheck {
  const fg = parsePaletteHex(foreground);
  const bg = parsePaletteHex(background);
  const ratio = fg && bg ? contrastRatio(fg, bg) : 1;
  const verdict = ratio >= 4.5 ? "正文达标" : ratio >= 3 ? "仅大字达标" : "未达标";
  return { ratio, verdict, line: `对比度 ${ratio.toFixed(2)} : 1，${verdict}` };
}
