import { fail, type Outcome } from "../result";
import {
  clampRgb,
  cmykText,
  cmykToRgb,
  hslText,
  hslToRgb,
  hsvText,
  hsvToRgb,
  parseHex,
  rgbText,
  rgbToCmyk,
  rgbToHsl,
  rgbToHsv,
  toHexUpper,
  type Rgb,
} from "./colourMath";

export type CmykInput =
  | { mode: "hex"; hex: string }
  | { mode: "rgb"; values: [number, number, number] }
  | { mode: "hsl"; values: [number, number, number] }
  | { mode: "hsv"; values: [number, number, number] }
  | { mode: "cmyk"; values: [number, number, number, number] };
export type CmykMode = CmykInput["mode"];

/** Each input mode keeps its own values; these are where they start. */
export const CMYK_DEFAULTS = {
  hex: "#2E6BE6",
  rgb: [46, 107, 230],
  hsl: [220, 80, 54],
  hsv: [220, 80, 90],
  cmyk: [80, 53, 0, 10],
} as const;

export type CmykRows = { rgb: Rgb; hex: string; rgbText: string; hslText: string; hsvText: string; cmykText: string; copyAllText: string };

function toRgb(input: CmykInput): Rgb | null {
  const v = input.mode === "hex" ? [] : input.values.map((n) => (Number.isNaN(n) ? 0 : n));
  switch (input.mode) {
    case "hex":
      return parseHex(input.hex);
    case "rgb":
      return clampRgb({ r: v[0], g: v[1], b: v[2] });
    case "hsl":
      return clampRgb(hslToRgb(v[0], v[1], v[2]));
    case "hsv":
      return hsvToRgb(v[0], v[1], v[2]);
    case "cmyk":
      return cmykToRgb(v[0], v[1], v[2], v[3]);
  }
}

/** Converts the active mode's values into all five notations. */
export function convertCmyk(input: CmykInput): Outcome<CmykRows> {
  const rgb = toRgb(input);
  if (!rgb) return fail("无效的 HEX（支持 #RGB / #RRGGBB）");
  const rows = {
    hex: toHexUpper(rgb),
    rgbText: rgbText(rgb),
    hslText: hslText(rgbToHsl(rgb)),
    hsvText: hsvText(rgbToHsv(rgb)),
    cmykText: cmykText(rgbToCmyk(rgb)),
  };
  return { ok: true, rgb, ...rows, copyAllText: Object.values(rows).join("\n") };
}
