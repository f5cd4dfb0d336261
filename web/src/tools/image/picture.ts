import { fail, type Outcome } from "../result";

/** What the picture tools need to know about a chosen file before reading it. */
export type FileInfo = { name: string; type: string; size: number };

export const PICTURE_ACCEPT = "image/png,image/jpeg,image/webp";
export const PICTURE_MAX_BYTES = 20971520;
export const PICTURE_TOO_LARGE = "单张图片不能超过 20MB";
export const PICTURE_TYPE_ERROR = "请选择 PNG / JPEG / WebP 图片";
export const IMAGE_TYPE_ERROR = "请选择图片文件";
export const PICTURE_LOAD_FAILED = "图片无法读取";
export const PICTURE_MISSING = "请先选择图片";
export const CANVAS_FAILED = "无法创建画布";
export const LOCAL_ONLY_NOTE = "处理均在本机完成，文件不会上传";
/** JPEG quality of every picture download unless a tool says otherwise. */
export const DOWNLOAD_JPEG_QUALITY = 0.92;

const PICTURE_TYPES = ["image/png", "image/jpeg", "image/webp"];

/** PNG, JPEG or WebP by MIME type, or by file name when the type says nothing useful. */
export function isPicture(file: { name: string; type: string }): boolean {
  if (PICTURE_TYPES.includes(file.type)) return true;
  return /\.(png|jpe?g|webp)$/i.test(file.name);
}

/** The type test, then the 20 MiB cap that keeps canvases small enough for the page. */
export function checkPicture(file: FileInfo): Outcome<object> {
  if (!isPicture(file)) return fail(PICTURE_TYPE_ERROR);
  if (file.size > PICTURE_MAX_BYTES) return fail(PICTURE_TOO_LARGE);
  return { ok: true };
}

/** The type test alone, for the tools without the size cap. */
export function checkPictureType(file: { name: string; type: string }): Outcome<object> {
  return isPicture(file) ? { ok: true } : fail(PICTURE_TYPE_ERROR);
}

/** The looser test of the watermark and Base64 tools: any image MIME type. */
export function checkImageType(type: string): Outcome<object> {
  return type.startsWith("image/") ? { ok: true } : fail(IMAGE_TYPE_ERROR);
}

/** "{n} B", then KB with one decimal, then MB with two (1 KB = 1024 bytes). */
export function byteSizeText(bytes: number): string {
  if (bytes < 1024) return `${bytes} B`;
  if (bytes < 1048576) return `${(bytes / 1024).toFixed(1)} KB`;
  return `${(bytes / 1048576).toFixed(2)} MB`;
}

export function originalSizeText(width: number, height: number): string {
  return `原图 ${width}×${height}`;
}

/** The message of a thrown value, or the tool's own fallback sentence. */
export function messageOf(error: unknown, fallback: string): string {
  if (error instanceof Error && error.message) return error.message;
  if (typeof error === "string" && error) return error;
  return fallback;
}
