import { fail, type Outcome } from "../result";
import { lenientPages } from "./pageRange";
import { errorText, loadPdfLib, openPdf, pageCountOf } from "./pdfCommon";

export const ROTATE_INTRO = "本机旋转与排序，不上传";
export const ROTATE_RANGE_PLACEHOLDER = "页面范围，空=全部";
export const ROTATE_ANGLES = [90, 180, 270] as const;
export const ROTATE_FILE = "旋转排序.pdf";
export type RotateEntry = { index: number; rotation: number };

export const initialEntries = (pageCount: number): RotateEntry[] => Array.from({ length: pageCount }, (_, index) => ({ index, rotation: 0 }));
export const entryLine = (e: RotateEntry) => `第 ${e.index + 1} 页 · 旋转 ${e.rotation}°`;

const normalise = (degrees: number) => ((degrees % 360) + 360) % 360;

/** Adds the angle to every entry whose page the range names (read leniently). */
export function rotateRange(entries: readonly RotateEntry[], range: string, angle: number, pageCount: number): RotateEntry[] {
  const pages = lenientPages(range, pageCount);
  return entries.map((e) => (pages.has(e.index + 1) ? { ...e, rotation: (e.rotation + angle) % 360 } : e));
}

/**
 * The pages in list order, each turned by its entry's rotation on top of the rotation it
 * already had: a page stored sideways stays sideways until the user turns it.
 */
export async function exportRotated(bytes: Uint8Array, entries: readonly RotateEntry[]): Promise<Outcome<{ bytes: Uint8Array; pages: number }>> {
  const { PDFDocument, degrees } = await loadPdfLib();
  const opened = await openPdf(bytes);
  if (!opened.ok) return opened;
  const src = opened.doc;
  const count = pageCountOf(src);
  if (!count.ok) return count;
  const bad = entries.find((e) => !Number.isInteger(e.index) || e.index < 0 || e.index >= count.pages);
  if (bad) return fail(`页码无效：${bad.index + 1}`);
  try {
    const out = await PDFDocument.create();
    const copied = await out.copyPages(src, entries.map((e) => e.index));
    copied.forEach((page, i) => {
      page.setRotation(degrees(normalise(page.getRotation().angle + entries[i].rotation)));
      out.addPage(page);
    });
    return { ok: true, bytes: await out.save(), pages: out.getPageCount() };
  } catch (e) {
    return fail(errorText(e, "处理失败"));
  }
}

export const exportedNote = (pages: number) => `已导出，共 ${pages} 页`;
