import { fail, type Outcome } from "../result";

export type ImageMime = "image/png" | "image/jpeg" | "image/webp";

export const IMAGE_FORMAT_LABELS: Record<ImageMime, string> = {
  "image/png": "PNG",
  "image/jpeg": "JPEG",
  "image/webp": "WebP",
};

/**
 * A canvas that cannot encode a format quietly hands back PNG instead (WebKit does this
 * for WebP). Saving those bytes under the asked-for name would mislead, so say so.
 */
export function checkEncodedType(wanted: ImageMime, got: string): Outcome<object> {
  if (got === wanted) return { ok: true };
  return fail(`当前环境无法导出 ${IMAGE_FORMAT_LABELS[wanted]} 格式，请改选 JPEG 或 PNG`);
}

/** The MIME type a data URL declares ("" when it is not one). */
export function dataUrlType(dataUrl: string): string {
  const m = /^data:([^;,]*)/i.exec(dataUrl);
  return m ? m[1].trim().toLowerCase() : "";
}

/** The file extension the picture tools save a type under. */
export function extensionOf(mime: string): "jpg" | "webp" | "png" {
  if (mime.includes("jpeg")) return "jpg";
  if (mime.includes("webp")) return "webp";
  return "png";
}
