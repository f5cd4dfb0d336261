import { fail, type Outcome } from "../result";
import { parseHex, toHexUpper, type Rgb } from "./colourMath";

export const COLOR_BLIND_TYPES = [
  { id: "protanopia", label: "红色盲", matrix: [0.56667, 0.43333, 0, 0.55833, 0.44167, 0, 0, 0.24167, 0.75833] },
  { id: "deuteranopia", label: "绿色盲", matrix: [0.625, 0.375, 0, 0.7, 0.3, 0, 0, 0.3, 0.7] },
  { id: "tritanopia", label: "蓝色盲", matrix: [0.95, 0.05, 0, 0, 0.43333, 0.56667, 0, 0.475, 0.525] },
  { id: "achromatopsia", label: "全色盲", matrix: [0.299, 0.587, 0.114, 0.299, 0.587, 0.114, 0.299, 0.587, 0.114] },
] as const;
export type ColorBlindType = (typeof COLOR_BLIND_TYPES)[number]["id"];
export const DEFAULT_COLOR_BLIND = { hex: "#2E6BE6", type: "deuteranopia" as ColorBlindType, strength: 100 };
export const COLOR_BLIND_IMAGE_LIMIT = 20971520;

const matrixOf = (type: ColorBlindType) => COLOR_BLIND_TYPES.find((t) => t.id === type)!.matrix;

/** Blends each channel from the original towards the matrix result by strength (0..100). */
function simulate(r: number, g: number, b: number, m: readonly number[], k: number): [number, number, number] {
  const mix = (v: number, w: number) => Math.min(255, Math.max(0, Math.round(v * (1 - k) + w * k)));
  return [
    mix(r, m[0] * r + m[1] * g + m[2] * b),
    mix(g, m[3] * r + m[4] * g + m[5] * b),
    mix(b, m[6] * r + m[7] * g + m[8] * b),
  ];
}

export function simulateColorBlind(rgb: Rgb, type: ColorBlindType, strength: number): Rgb {
  const [r, g, b] = simulate(rgb.r, rgb.g, rgb.b, matrixOf(type), strength / 100);
  return { r, g, b };
}

/** The simulated swatch's hex (upper case) for a typed colour. */
export function colorBlindHex(text: string, type: ColorBlindType, strength: number): Outcome<{ hex: string }> {
  const rgb = parseHex(text);
  if (!rgb) return fail("请输入有效 HEX 颜色");
  return { ok: true, hex: toHexUpper(simulateColorBlind(rgb, type, strength)) };
}

/** Simulates RGBA pixels in place; alpha is left alone. */
export function simulatePixels(data: Uint8ClampedArray, type: ColorBlindType, strength: number): void {
  const m = matrixOf(type);
  const k = strength / 100;
  for (let i = 0; i < data.length; i += 4) {
    const [r, g, b] = simulate(data[i], data[i + 1], data[i + 2], m, k);
    data[i] = r;
    data[i + 1] = g;
    data[i + 2] = b;
  }
}

/** The picture's checks before it is decoded: an error text, or null. */
export function checkColorBlindImage(file: { type: string; size: number }): string | null {
  if (!file.type.startsWith("image/")) return "请选择图片文件";
  if (file.size > COLOR_BLIND_IMAGE_LIMIT) return "单张图片不能超过 20MB";
  return null;
}
