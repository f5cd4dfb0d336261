import type { Rect } from "../image/imageCrop";

export type FrameSettings = {
  radius: number;
  borderWidth: number;
  borderColor: string;
  shadowBlur: number;
  shadowX: number;
  shadowY: number;
  shadowColor: string;
  transparent: boolean;
  background: string;
};

export const DEFAULT_FRAME: FrameSettings = {
  radius: 16,
  borderWidth: 4,
  borderColor: "#ffffff",
  shadowBlur: 16,
  shadowX: 0,
  shadowY: 8,
  shadowColor: "rgba(0,0,0,0.35)",
  transparent: true,
  background: "#f0f0f0",
};
export const FRAME_FILE = "framed.png";
export const FRAME_PROMPT = "点击或拖入 PNG / JPEG / WebP";

export type RoundRect = Rect & { radius: number };

/**
 * The drawing of a framed picture: the canvas size, the bordered rectangle (filled with the
 * shadow on, then again without it when there is a border) and the picture's own rectangle
 * it is clipped to. Every radius is already clamped to half the rectangle's shorter side.
 */
export type FrameLayout = { width: number; height: number; border: number; outer: RoundRect; picture: RoundRect };

const nonNegative = (v: number) => (v > 0 ? v : 0);
const finite = (v: number) => (Number.isNaN(v) ? 0 : v);
const clampRadius = (r: number, w: number, h: number) => Math.min(r, w / 2, h / 2);

export function frameRadius(radius: number, width: number, height: number): number {
  if (!(radius >= 0)) return 0;
  return Math.min(Math.round(radius), Math.floor(Math.min(width, height) / 2));
}

export function frameLayout(settings: FrameSettings, width: number, height: number): FrameLayout {
  const blur = nonNegative(settings.shadowBlur);
  const dx = finite(settings.shadowX);
  const dy = finite(settings.shadowY);
  const top = Math.ceil(blur + Math.max(0, -dy));
  const right = Math.ceil(blur + Math.max(0, dx));
  const bottom = Math.ceil(blur + Math.max(0, dy));
  const left = Math.ceil(blur + Math.max(0, -dx));
  const border = Math.max(0, Math.round(nonNegative(settings.borderWidth)));
  const radius = frameRadius(settings.radius, width, height);
  const outerW = width + 2 * border;
  const outerH = height + 2 * border;
  return {
    width: Math.max(1, outerW + left + right),
    height: Math.max(1, outerH + top + bottom),
    border,
    outer: { x: left, y: top, width: outerW, height: outerH, radius: clampRadius(radius + border, outerW, outerH) },
    picture: { x: left + border, y: top + border, width, height, radius: clampRadius(radius, width, height) },
  };
}
