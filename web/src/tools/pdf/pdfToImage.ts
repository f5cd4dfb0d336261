import { fail, type Outcome } from "../result";
import { zipEntries } from "../docs/archive";
import { parsePageRange } from "./pageRange";
import { errorText } from "./pdfCommon";
import type { PDFDocumentProxy } from "./pdfjs";

export const TO_IMAGE_INTRO = "本机渲染，不上传；加密 PDF 暂不支持";
export const TO_IMAGE_ZIP = "pdf-images.zip";
export const TO_IMAGE_JPEG_QUALITY = 0.92;
export type ImageFormat = "png" | "jpeg";
export const IMAGE_FORMATS: { id: ImageFormat; label: string }[] = [
  { id: "png", label: "PNG" },
  { id: "jpeg", label: "JPEG" },
];
export type RenderScale = "1x" | "2x" | "3x" | "dpi96" | "dpi150" | "dpi300";
export const RENDER_SCALES: { id: RenderScale; label: string; factor: number }[] = [
  { id: "1x", label: "1x", factor: 1 },
  { id: "2x", label: "2x", factor: 2 },
  { id: "3x", label: "3x", factor: 3 },
  { id: "dpi96", label: "96 DPI", factor: 96 / 72 },
  { id: "dpi150", label: "150 DPI", factor: 150 / 72 },
  { id: "dpi300", label: "300 DPI", factor: 300 / 72 },
];
export const DEFAULT_RENDER_SCALE: RenderScale = "2x";

export type PdfPage = Awaited<ReturnType<PDFDocumentProxy["getPage"]>>;
export type PageViewport = ReturnType<PdfPage["getViewport"]>;
export type RenderedPage = { page: number; width: number; height: number; name: string; image: Blob };

/**
 * Draws one page into a canvas of width × height at the viewport and encodes it: the
 * screen's canvas work. Fails with "无法创建画布", "图片导出失败" or the render error.
 */
export type PaintPage = (page: PdfPage, viewport: PageViewport, width: number, height: number, format: ImageFormat) => Promise<Outcome<{ image: Blob }>>;

export const imageName = (page: number, format: ImageFormat) => `page-${page}.${format === "png" ? "png" : "jpg"}`;
export const previewCaption = (r: Pick<RenderedPage, "page" | "width" | "height">) => `第 ${r.page} 页 · ${r.width}×${r.height}`;

export function renderedNote(total: number, rendered: readonly RenderedPage[]): string {
  const first = rendered[0];
  return `共 ${total} 页，导出 ${rendered.length} 张${first ? `（示例尺寸 ${first.width}×${first.height}）` : ""}`;
}

/** Renders the pages the range names, in order; the first failing page stops the run. */
export async function renderPages(
  doc: PDFDocumentProxy,
  range: string,
  scale: RenderScale,
  format: ImageFormat,
  paint: PaintPage,
): Promise<Outcome<{ rendered: RenderedPage[] }>> {
  const pages = parsePageRange(range, doc.numPages);
  if (!pages.ok) return pages;
  const factor = RENDER_SCALES.find((s) => s.id === scale)?.factor ?? 2;
  const rendered: RenderedPage[] = [];
  for (const n of pages.pages) {
    try {
      const page = await doc.getPage(n);
      const viewport = page.getViewport({ scale: factor });
      const width = Math.floor(viewport.width);
      const height = Math.floor(viewport.height);
      const painted = await paint(page, viewport, width, height, format);
      if (!painted.ok) return painted;
      rendered.push({ page: n, width, height, name: imageName(n, format), image: painted.image });
    } catch (e) {
      return fail(errorText(e, "页面渲染失败"));
    }
  }
  return { ok: true, rendered };
}

export async function renderedZip(rendered: readonly RenderedPage[]): Promise<Uint8Array> {
  return zipEntries(rendered.map((r) => ({ name: r.name, bytes: r.image })));
}
