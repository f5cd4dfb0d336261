import type { PDFDocument } from "pdf-lib";
import { loadPdfLib } from "../kit/libraries";
import { fail, type Outcome } from "../result";

export const PDF_ACCEPT = "application/pdf,.pdf";
export const PDF_MAX_BYTES = 52428800;
export const PDF_MIME = "application/pdf";
export const NEEDS_PDF = "请先选择 PDF";
export const PDF_TOO_LARGE = "文件超过 50MB";

export { loadPdfLib };

/** A chosen file over 50 MiB is refused before it is read; exactly 50 MiB passes. */
export function checkPdfFile(file: { name: string; size: number }): Outcome<object> {
  return file.size > PDF_MAX_BYTES ? fail(`「${file.name}」超过 50MB`) : { ok: true };
}

/** The same ceiling, checked again by the processing steps on the bytes they get. */
export function checkPdfBytes(bytes: Uint8Array): Outcome<object> {
  return bytes.length > PDF_MAX_BYTES ? fail(PDF_TOO_LARGE) : { ok: true };
}

/** How a failed load reads: encrypted documents are refused, never asked for a password. */
export function loadErrorText(error: unknown): string {
  const text = error instanceof Error ? `${error.name} ${error.message}` : String(error ?? "");
  if (/encrypt|password|权限/i.test(text)) return "暂不支持加密 PDF";
  return (error instanceof Error && error.message) || "PDF 读取失败";
}

export function errorText(error: unknown, fallback: string): string {
  return (error instanceof Error && error.message) || fallback;
}

/** Loads a document with pdf-lib, failing with the load wording. */
export async function openPdf(bytes: Uint8Array, options: { updateMetadata?: boolean } = {}): Promise<Outcome<{ doc: PDFDocument }>> {
  const { PDFDocument } = await loadPdfLib();
  try {
    return { ok: true, doc: await PDFDocument.load(bytes, options) };
  } catch (e) {
    return fail(loadErrorText(e));
  }
}

/** The page count of a chosen file. */
export async function probePageCount(bytes: Uint8Array): Promise<Outcome<{ pages: number }>> {
  const opened = await openPdf(bytes);
  if (!opened.ok) return opened;
  return pageCountOf(opened.doc);
}

/** A damaged file can load and still fail once its page tree is walked. */
export function pageCountOf(doc: PDFDocument): Outcome<{ pages: number }> {
  try {
    return { ok: true, pages: doc.getPageCount() };
  } catch (e) {
    return fail(loadErrorText(e));
  }
}

export function fileLine(name: string, pages: number): string {
  return `${name}（${pages} 页）`;
}

/** The list with the item at `index` swapped with its neighbour; unchanged at the ends. */
export function moveItem<T>(list: readonly T[], index: number, delta: -1 | 1): T[] {
  const to = index + delta;
  if (index < 0 || index >= list.length || to < 0 || to >= list.length) return [...list];
  const out = [...list];
  [out[index], out[to]] = [out[to], out[index]];
  return out;
}
