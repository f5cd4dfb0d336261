import { fail, type Outcome } from "../result";
import { checkPdfBytes, errorText, loadPdfLib, openPdf } from "./pdfCommon";

export const PAGE_NUMBERS_INTRO = "本机加页码，页数不变";
export const PAGE_NUMBERS_FILE = "page-numbers.pdf";
export type NumberPosition = "bottom-left" | "bottom-center" | "bottom-right";
export type NumberFormat = "n" | "n/N" | "Page n";
export const NUMBER_POSITIONS: { id: NumberPosition; label: string }[] = [
  { id: "bottom-left", label: "底部左" },
  { id: "bottom-center", label: "底部中" },
  { id: "bottom-right", label: "底部右" },
];
export const NUMBER_FORMATS: { id: NumberFormat; label: string }[] = [
  { id: "n", label: "1" },
  { id: "n/N", label: "1/10" },
  { id: "Page n", label: "Page 1" },
];
export type PageNumberSettings = { position: NumberPosition; format: NumberFormat; start: number; size: number; margin: number };
export const DEFAULT_PAGE_NUMBERS: PageNumberSettings = { position: "bottom-center", format: "n", start: 1, size: 12, margin: 24 };

export function pageLabel(format: NumberFormat, n: number, total: number): string {
  if (format === "n/N") return `${n}/${total}`;
  if (format === "Page n") return `Page ${n}`;
  return String(n);
}

const clamp = (v: number, lo: number, hi: number) => Math.min(hi, Math.max(lo, v));

/** A label at the foot of every page, numbered from `start`; the page count does not change. */
export async function addPageNumbers(bytes: Uint8Array, settings: PageNumberSettings): Promise<Outcome<{ bytes: Uint8Array; pages: number }>> {
  const size = checkPdfBytes(bytes);
  if (!size.ok) return size;
  const start = Math.trunc(settings.start);
  if (!(start >= 0)) return fail("起始页码须为非负整数");
  const fontSize = clamp(settings.size || 12, 6, 72);
  const margin = clamp(settings.margin || 24, 4, 200);
  const { StandardFonts, rgb } = await loadPdfLib();
  const opened = await openPdf(bytes);
  if (!opened.ok) return opened;
  const doc = opened.doc;
  try {
    const font = await doc.embedFont(StandardFonts.Helvetica);
    const pages = doc.getPages();
    pages.forEach((page, i) => {
      const label = pageLabel(settings.format, start + i, pages.length);
      const w = font.widthOfTextAtSize(label, fontSize);
      const W = page.getWidth();
      const x = settings.position === "bottom-left" ? margin : settings.position === "bottom-right" ? W - margin - w : (W - w) / 2;
      page.drawText(label, { x, y: margin, size: fontSize, font, color: rgb(0.2, 0.2, 0.2) });
    });
    return { ok: true, bytes: await doc.save(), pages: pages.length };
  } catch (e) {
    return fail(errorText(e, "加页码失败"));
  }
}
