import { fail, type Outcome } from "../result";
import { clampChannel, contrastRatio, parseHex, rgbText, toHexUpper, type Rgb } from "./colourMath";

export const BLEND_MODES = [
  { id: "normal", label: "Normal" },
  { id: "multiply", label: "Multiply" },
  { id: "screen", label: "Screen" },
  { id: "overlay", label: "Overlay" },
] as const;
export type BlendMode = (typeof BLEND_MODES)[number]["id"];
export const DEFAULT_COLOR_MIX = { foreground: "#2E6BE6", background: "#FFFFFF", opacity: 50, mode: "normal" as BlendMode };

export type ColorMix = { rgb: Rgb; hex: string; rgbText: string; contrastText: string };

function blendChannel(fg: number, bg: number, a: number, mode: BlendMode): number {
  if (mode === "normal") return Math.round(fg * a + bg * (1 - a));
  const f = (fg * a) / 255;
  const b = bg / 255;
  const v =
    mode === "multiply" ? f * b : mode === "screen" ? 1 - (1 - f) * (1 - b) : b < 0.5 ? 2 * f * b : 1 - 2 * (1 - f) * (1 - b);
  return clampChannel(v * 255);
}

/** Foreground over background at an opacity of 0..100 percent. */
export function mixColors(foreground: string, background: string, opacity: number, mode: BlendMode): Outcome<ColorMix> {
  const fg = parseHex(foreground);
  const bg = parseHex(background);
  if (!fg || !bg) return fail("请输入有效的前景/背景 HEX");
  const a = opacity / 100;
  const rgb = {
    r: blendChannel(fg.r, bg.r, a, mode),
    g: blendChannel(fg.g, bg.g, a, mode),
    b: blendChannel(fg.b, bg.b, a, mode),
  };
  const contrast = Number(contrastRatio(rgb, bg).toFixed(2));
  return { ok: true, rgb, hex: toHexUpper(rgb), rgbText: rgbText(rgb), contrastText: `对比度 ${contrast}:1（相对背景）` };
}
