import { type Outcome } from "../result";
import { checkEncodedType, dataUrlType, extensionOf, type ImageMime } from "./encode";
import { byteSizeText } from "./picture";

export const SIZE_DEFAULT_KB = 200;
export const SIZE_FORMATS: { label: string; mime: ImageMime }[] = [
  { label: "JPEG", mime: "image/jpeg" },
  { label: "WebP", mime: "image/webp" },
];
export const SIZE_PROMPT = "点击或拖入 PNG / JPEG / WebP";
export const SIZE_NOT_YET = "请先压缩";
export const SIZE_FAILED = "压缩失败";
const LOW = 0.05;
const HIGH = 0.95;
const ROUNDS = 12;

/** The "目标 KB" box: a value that reads as 0 or not a number becomes 0. */
export function readTargetKb(text: string): number {
  const n = Number(text);
  return Number.isNaN(n) ? 0 : n;
}

export function targetWarning(kb: number): string | undefined {
  return kb < 10 || Number.isNaN(kb) ? "目标小于 10KB，可能无法达到，建议提高目标体积" : undefined;
}

export function targetBytes(kb: number): number {
  return Math.max(0, Math.round(kb * 1024));
}

export function sizeDropText(width: number, height: number, bytes: number): string {
  return `原图 ${width}×${height} · ${byteSizeText(bytes)}`;
}

/** The drawing size: natural size rounded, scaled down so that the longer side fits the maximum. */
export function sizeOutput(width: number, height: number, maxSide?: number): { width: number; height: number } {
  let w = Math.max(1, Math.round(width));
  let h = Math.max(1, Math.round(height));
  const longer = Math.max(w, h);
  if (maxSide !== undefined && maxSide > 0 && maxSide < longer) {
    const k = maxSide / longer;
    w = Math.max(1, Math.round(w * k));
    h = Math.max(1, Math.round(h * k));
  }
  return { width: w, height: h };
}

/** The byte size a data URL stands for, estimated from its Base64 length. */
export function dataUrlBytes(dataUrl: string): number {
  const comma = dataUrl.indexOf(",");
  return Math.floor(((dataUrl.length - comma - 1) * 3) / 4);
}

export const closeEnough = (size: number, target: number) => target > 0 && Math.abs(size - target) / target <= 0.1;

export type QualityFound = { quality: number; size: number };

/**
 * Bisects the encoder quality towards the target size: at most 13 encodings. `encode`
 * is the canvas encoder at a quality, answering a data URL.
 */
export async function searchQuality(
  target: number,
  mime: ImageMime,
  encode: (quality: number) => Promise<string> | string,
): Promise<Outcome<QualityFound>> {
  const measure = async (quality: number): Promise<Outcome<QualityFound>> => {
    const url = await encode(quality);
    const checked = checkEncodedType(mime, dataUrlType(url));
    return checked.ok ? { ok: true, quality, size: dataUrlBytes(url) } : checked;
  };
  const first = await measure(LOW);
  if (!first.ok) return first;
  let best: QualityFound = first;
  if (closeEnough(best.size, target)) return { ok: true, ...best };
  let low = LOW;
  let high = HIGH;
  for (let round = 0; round < ROUNDS; round++) {
    const q = (low + high) / 2;
    const m = await measure(q);
    if (!m.ok) return m;
    const gap = Math.abs(m.size - target);
    const bestGap = Math.abs(best.size - target);
    if (gap < bestGap || (gap === bestGap && m.size <= target && best.size > target)) best = m;
    if (closeEnough(m.size, target)) return { ok: true, quality: q, size: m.size };
    if (m.size > target) high = q;
    else low = q;
  }
  return { ok: true, ...best };
}

export function sizeResultLine(originalBytes: number, newBytes: number, quality: number): string {
  return `原图 ${byteSizeText(originalBytes)} → 新图 ${byteSizeText(newBytes)} · 质量 ${(quality * 100).toFixed(0)}%`;
}

export function sizeFileName(mime: ImageMime): string {
  return `compressed.${extensionOf(mime)}`;
}
