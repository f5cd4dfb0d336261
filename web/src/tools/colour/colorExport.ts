import { fail, type Outcome } from "../result";
import { hslToRgb, parseHex, rgbToHsl, toHexUpper } from "./colourMath";

export type ExportFormat = "css" | "scss" | "tailwind";
export type ScaleStep = { step: number; hex: string };

export const DEFAULT_COLOR_EXPORT = { hex: "#2E6BE6", name: "primary", format: "css" as ExportFormat };

/** Lightness of each step from the base lightness l; 500 is the base itself. */
const LIGHTNESS: [number, (l: number) => number][] = [
  [50, () => 97],
  [100, () => 94],
  [200, () => 86],
  [300, () => 76],
  [400, () => 64],
  [600, (l) => Math.max(8, 0.85 * l)],
  [700, (l) => Math.max(6, 0.7 * l)],
  [800, (l) => Math.max(5, 0.55 * l)],
  [900, (l) => Math.max(4, 0.4 * l)],
];

/** The 50–900 scale of a base colour, upper-case hex. */
export function colorScale(text: string): Outcome<{ steps: ScaleStep[] }> {
  const rgb = parseHex(text);
  if (!rgb) return fail("请输入有效 HEX 颜色");
  const { h, s, l } = rgbToHsl(rgb);
  const steps = LIGHTNESS.map(([step, light]) => ({
    step,
    hex: toHexUpper(hslToRgb(h, step <= 100 ? Math.min(100, 0.6 * s + 10) : s, light(l))),
  }));
  steps.splice(5, 0, { step: 500, hex: toHexUpper(rgb) });
  return { ok: true, steps };
}

/** Trimmed, lower case, runs of other characters than a–z, 0–9, "_" and "-" as "-"; "primary" when empty. */
export function variableName(name: string): string {
  return name.trim().toLowerCase().replace(/[^a-z0-9_-]+/g, "-") || "primary";
}

export function exportVariables(steps: ScaleStep[], name: string, format: ExportFormat): string {
  const n = variableName(name);
  switch (format) {
    case "css":
      return [":root {", ...steps.map((s) => `  --color-${n}-${s.step}: ${s.hex};`), "}"].join("\n");
    case "scss":
      return steps.map((s) => `$color-${n}-${s.step}: ${s.hex};`).join("\n");
    case "tailwind":
      return [`${n}: {`, ...steps.map((s) => `      ${s.step}: '${s.hex}',`), "    }"].join("\n");
  }
}
