import { fail, type Outcome } from "../result";
import { hslToRgb, parseHex, rgbToHsl, toHexUpper } from "./colourMath";

export const DEFAULT_HARMONY_BASE = "#2E6BE6";
export const HARMONY_SAMPLE = "#FF0000";

export type Harmony = {
  base: string;
  complementary: string;
  analogous: [string, string];
  triadic: [string, string, string];
  tetradic: [string, string, string, string];
  monochrome: string[];
  /** What "复制全部" copies: every colour once, in the order above, one per line. */
  copyAllText: string;
};

const MONO_LIGHTNESS = [90, 70, 50, 30, 15];

export function harmony(text: string): Outcome<Harmony> {
  const rgb = parseHex(text);
  if (!rgb) return fail("请输入有效的 HEX 颜色（如 #FF0000 或 #FFF）");
  const base = toHexUpper(rgb);
  const { h, s, l } = rgbToHsl(rgb);
  const turn = (deg: number) => toHexUpper(hslToRgb((((h + deg) % 360) + 360) % 360, s, l));
  const complementary = turn(180);
  const analogous: [string, string] = [turn(-30), turn(30)];
  const triadic: [string, string, string] = [base, turn(120), turn(240)];
  const tetradic: [string, string, string, string] = [base, turn(90), turn(180), turn(270)];
  const monochrome = MONO_LIGHTNESS.map((lightness) => toHexUpper(hslToRgb(h, s, lightness)));
  const all = [base, complementary, ...analogous, ...triadic, ...tetradic, ...monochrome];
  const seen = new Set<string>();
  const unique = all.filter((c) => !seen.has(c.toLowerCase()) && seen.add(c.toLowerCase()));
  return { ok: true, base, complementary, analogous, triadic, tetradic, monochrome, copyAllText: unique.join("\n") };
}
