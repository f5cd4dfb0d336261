import { fail, type Outcome } from "../result";

export type WatermarkPosition = "tl" | "tc" | "tr" | "ml" | "mc" | "mr" | "bl" | "bc" | "br";
export type WatermarkSettings = {
  text: string;
  fontPercent: number;
  color: string;
  opacity: number;
  position: WatermarkPosition;
  tile: boolean;
};

export const DEFAULT_WATERMARK: WatermarkSettings = {
  text: "Vantu",
  fontPercent: 4,
  color: "#ffffff",
  opacity: 50,
  position: "br",
  tile: false,
};
export const WATERMARK_POSITIONS: { id: WatermarkPosition; label: string }[] = [
  { id: "tl", label: "左上" },
  { id: "tc", label: "中上" },
  { id: "tr", label: "右上" },
  { id: "ml", label: "左中" },
  { id: "mc", label: "正中" },
  { id: "mr", label: "右中" },
  { id: "bl", label: "左下" },
  { id: "bc", label: "中下" },
  { id: "br", label: "右下" },
];
export const WATERMARK_PROMPT = "点击或拖入图片";
export const WATERMARK_EMPTY = "请输入水印文字";
export const WATERMARK_FAILED = "绘制失败";
export const WATERMARK_FILES = { png: "watermark.png", jpeg: "watermark.jpg" } as const;
const MARGIN = 8;

/** What the canvas reports for a text in a font (measureText's width and bounding ascent/descent). */
export type TextMetrics = { width: number; ascent: number; descent: number };

export type WatermarkPlan = { font: string; fontSize: number; color: string; alpha: number; points: [number, number][] };

export function watermarkFontSize(percent: number, pictureWidth: number): number {
  const p = Number.isNaN(percent) ? 4 : percent;
  return Math.max(8, Math.round((Math.max(0.5, p) / 100) * pictureWidth));
}

const clampAxis = (v: number, size: number, box: number) => Math.min(Math.max(MARGIN, v), Math.max(MARGIN, size - MARGIN - box));

function singlePoint(position: WatermarkPosition, W: number, H: number, w: number, h: number): [number, number] {
  const col = position[1] === "l" ? MARGIN : position[1] === "c" ? (W - w) / 2 : W - MARGIN - w;
  const row = position[0] === "t" ? MARGIN : position[0] === "m" ? (H - h) / 2 : H - MARGIN - h;
  return [col, row];
}

/**
 * Where and how to draw the watermark on a W × H picture. The font, fill and alpha go on
 * the context; the text is drawn with a top baseline at every point.
 */
export function watermarkPlan(
  settings: WatermarkSettings,
  W: number,
  H: number,
  measure: (font: string, text: string) => TextMetrics,
): Outcome<WatermarkPlan> {
  const text = settings.text;
  if (!text.trim()) return fail(WATERMARK_EMPTY);
  const fontSize = watermarkFontSize(settings.fontPercent, W);
  const font = `${fontSize}px sans-serif`;
  const m = measure(font, text);
  const w = m.width;
  const h = m.ascent + m.descent || 1.2 * fontSize;
  const clamp = ([x, y]: [number, number]): [number, number] => [clampAxis(x, W, w), clampAxis(y, H, h)];
  const points: [number, number][] = [];
  if (settings.tile) {
    for (let y = MARGIN; y < H; y += h + 2 * fontSize)
      for (let x = MARGIN; x < W; x += w + 2 * fontSize) points.push(clamp([x, y]));
  } else {
    points.push(clamp(singlePoint(settings.position, W, H, w, h)));
  }
  const alpha = Math.min(100, Math.max(0, settings.opacity)) / 100;
  return { ok: true, font, fontSize, color: settings.color, alpha, points };
}
