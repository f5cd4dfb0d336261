import { fail, type Outcome } from "../result";
import { byteSizeText, messageOf } from "../image/picture";
import { jpegDimensions } from "./jpegSize";
import { writeImagePdf, type PdfImagePage } from "./pdfWriter";

export type PdfPageSize = "a4" | "letter" | "fit";
export type PdfOrientation = "auto" | "portrait" | "landscape";
export type PdfOptions = { pageSize: PdfPageSize; orientation: PdfOrientation; margin: number };

export const IMAGE_PDF_MAX = 50;
export const IMAGE_PDF_QUALITY = 0.85;
export const IMAGE_PDF_BYTES = 20971520;
export const IMAGE_PDF_ACCEPT = "image/png,image/jpeg,image/webp";
export const IMAGE_PDF_INTRO = `不上传，PDF 在本机生成 · JPEG 质量 ${IMAGE_PDF_QUALITY}`;
export const IMAGE_PDF_PROMPT = `点击或拖入 PNG / JPEG / WebP（最多 ${IMAGE_PDF_MAX} 张）`;
export const IMAGE_PDF_FILE = "images.pdf";
export const IMAGE_PDF_DONE = "已生成并下载（不上传，PDF 在本机生成）";
export const IMAGE_PDF_NONE = "请先添加图片";
export const IMAGE_PDF_FAILED = "生成失败";
export const DEFAULT_PDF_OPTIONS: PdfOptions = { pageSize: "a4", orientation: "auto", margin: 12 };
export const PDF_PAGE_SIZES: { id: PdfPageSize; label: string }[] = [
  { id: "a4", label: "A4" },
  { id: "letter", label: "Letter" },
  { id: "fit", label: "适应图片" },
];
export const PDF_ORIENTATIONS: { id: PdfOrientation; label: string }[] = [
  { id: "auto", label: "自动" },
  { id: "portrait", label: "纵向" },
  { id: "landscape", label: "横向" },
];
export const PDF_MARGINS = [0, 12, 24];
const PAPER: Record<"a4" | "letter", [number, number]> = { a4: [595.28, 841.89], letter: [612, 792] };
const TOO_MANY = `最多 ${IMAGE_PDF_MAX} 张图片`;
const PDF_TYPES = ["image/png", "image/jpeg", "image/jpg", "image/webp"];

/** Options as chosen, each unknown value falling back to its default. */
export function readPdfOptions(raw: { pageSize?: string; orientation?: string; margin?: number }): PdfOptions {
  const pick = <T extends string>(value: string | undefined, ids: { id: T }[], fallback: T) =>
    ids.find((o) => o.id === value)?.id ?? fallback;
  return {
    pageSize: pick(raw.pageSize, PDF_PAGE_SIZES, DEFAULT_PDF_OPTIONS.pageSize),
    orientation: pick(raw.orientation, PDF_ORIENTATIONS, DEFAULT_PDF_OPTIONS.orientation),
    margin: PDF_MARGINS.includes(raw.margin as number) ? (raw.margin as number) : DEFAULT_PDF_OPTIONS.margin,
  };
}

export function imageEntryText(width: number, height: number, bytes: number): string {
  return `${width}×${height} · ${byteSizeText(bytes)}`;
}

/**
 * Files to append to a list of `count`: too many refuses the whole choice; otherwise files
 * of another type or over 20 MiB are skipped and the last such message is kept.
 */
export function screenPdfImages<F extends { name: string; type: string; size: number }>(
  count: number,
  files: readonly F[],
): { files: F[]; error?: string } {
  if (count + files.length > IMAGE_PDF_MAX) return { files: [], error: TOO_MANY };
  let error: string | undefined;
  const kept = files.filter((f) => {
    if (!PDF_TYPES.includes(f.type)) error = "请选择 PNG / JPEG / WebP 图片";
    else if (f.size > IMAGE_PDF_BYTES) error = `「${f.name}」超过 20MB`;
    else return true;
    return false;
  });
  return { files: kept, error };
}

export function unreadableImage(name: string): string {
  return `无法读取「${name}」`;
}

/** The page of one picture and where the picture sits on it, in points. */
export function imagePageLayout(iw: number, ih: number, options: PdfOptions) {
  const m = options.margin;
  let pageWidth: number;
  let pageHeight: number;
  if (options.pageSize === "fit") {
    pageWidth = Math.max(1, iw + 2 * m);
    pageHeight = Math.max(1, ih + 2 * m);
  } else {
    const [short, long] = PAPER[options.pageSize];
    const landscape = options.orientation === "landscape" || (options.orientation === "auto" && iw > ih);
    [pageWidth, pageHeight] = landscape ? [long, short] : [short, long];
  }
  const areaWidth = Math.max(1, pageWidth - 2 * m);
  const areaHeight = Math.max(1, pageHeight - 2 * m);
  const scale = Math.min(areaWidth / iw, areaHeight / ih);
  const width = iw * scale;
  const height = ih * scale;
  return { pageWidth, pageHeight, x: m + (areaWidth - width) / 2, y: m + (areaHeight - height) / 2, width, height };
}

export type PdfImage = { jpeg: Uint8Array; width?: number; height?: number };

/** The PDF of the pictures (JPEG bytes already re-encoded by the screen), one per page in order. */
export function imagesToPdf(images: readonly PdfImage[], options: PdfOptions): Outcome<{ bytes: Uint8Array }> {
  if (images.length === 0) return fail("请至少添加一张图片");
  if (images.length > IMAGE_PDF_MAX) return fail(TOO_MANY);
  const pages: PdfImagePage[] = [];
  for (const image of images) {
    if (image.jpeg.length === 0) return fail("图片数据为空");
    if (image.jpeg.length > IMAGE_PDF_BYTES) return fail(`单图不能超过 ${IMAGE_PDF_BYTES / 1048576}MB`);
    let { width, height } = image;
    if (!width || !height) {
      const size = jpegDimensions(image.jpeg);
      if (!size.ok) return size;
      ({ width, height } = size);
    }
    const layout = imagePageLayout(width, height, options);
    pages.push({ jpeg: image.jpeg, pixelWidth: width, pixelHeight: height, ...layout });
  }
  try {
    return { ok: true, bytes: writeImagePdf(pages) };
  } catch (e) {
    return fail(messageOf(e, IMAGE_PDF_FAILED));
  }
}
