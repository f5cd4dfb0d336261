import type { ImageMime } from "./encode";
import { DEFAULT_CONVERT_FORMAT } from "./imageConvert";
import { centredSquare, CROP_SCALE, cropSide, type Rect } from "./imageCrop";

/** The compress, convert and crop tools are one screen with a mode. */
export type CompressMode = "compress" | "convert" | "crop";

export const COMPRESS_QUALITY = { min: 0.3, max: 0.95, step: 0.05, default: 0.7 } as const;

export type CompressSettings = { quality: number; format: ImageMime; percent: number };
export const DEFAULT_COMPRESS_SETTINGS: CompressSettings = {
  quality: COMPRESS_QUALITY.default,
  format: DEFAULT_CONVERT_FORMAT,
  percent: CROP_SCALE.default,
};

/** What to draw and how to encode it: source rectangle, canvas size, type and quality. */
export type CompressPlan = { source: Rect; width: number; height: number; mime: ImageMime; quality: number };

export function qualityLabel(quality: number): string {
  return `质量 ${Math.round(quality * 100)}%`;
}

export function compressPlan(mode: CompressMode, settings: CompressSettings, width: number, height: number): CompressPlan {
  const whole = { x: 0, y: 0, width, height };
  if (mode === "compress") return { source: whole, width, height, mime: "image/jpeg", quality: settings.quality };
  if (mode === "convert")
    return { source: whole, width, height, mime: settings.format, quality: COMPRESS_QUALITY.default };
  const side = cropSide(width, height, settings.percent);
  return {
    source: centredSquare(width, height),
    width: side,
    height: side,
    mime: "image/jpeg",
    quality: COMPRESS_QUALITY.default,
  };
}

/** The download link under the result: kilobytes, rounded. */
export function resultLinkText(bytes: number): string {
  return `下载结果 ${Math.round(bytes / 1024)} KB`;
}
