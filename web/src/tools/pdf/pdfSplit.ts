import { fail, type Outcome } from "../result";
import { uniqueNames, zipEntries } from "../docs/archive";
import { parsePageRange } from "./pageRange";
import { errorText, loadPdfLib, openPdf, PDF_MIME } from "./pdfCommon";

export const SPLIT_INTRO = "本机拆分 PDF，不上传";
export type SplitMode = "ranges" | "everyN" | "eachPage";
export const SPLIT_MODES: { id: SplitMode; label: string }[] = [
  { id: "ranges", label: "按页面范围" },
  { id: "everyN", label: "每 N 页" },
  { id: "eachPage", label: "每页单独" },
];
export const SPLIT_DEFAULT_RANGES = "1-3,5";
export const SPLIT_RANGE_PLACEHOLDER = "例如 1-3,5,8-10（空=全部）";
export const SPLIT_DEFAULT_N = 2;
export type SplitRequest = { mode: "ranges"; ranges: string } | { mode: "everyN"; n: number } | { mode: "eachPage" };
export type SplitPart = { name: string; bytes: Uint8Array; pages: number };
export type SplitDownload = { fileName: string; mime: string; bytes: Uint8Array; note: string };

/** The "每 N 页" box: a value that reads as 0 or not a number becomes 1. */
export const readEveryN = (value: number) => (value ? value : 1);

/** The page lists (1-based) of the parts a request makes from a document of `pageCount` pages. */
export function splitParts(request: SplitRequest, pageCount: number): Outcome<{ parts: number[][] }> {
  const all = parsePageRange("", pageCount);
  if (!all.ok) return all;
  if (request.mode === "eachPage") return { ok: true, parts: all.pages.map((p) => [p]) };
  if (request.mode === "everyN") {
    const n = request.n;
    if (!Number.isInteger(n) || n < 1) return fail("每 N 页必须是正整数");
    const parts: number[][] = [];
    for (let i = 0; i < pageCount; i += n) parts.push(all.pages.slice(i, i + n));
    return { ok: true, parts };
  }
  const whole = parsePageRange(request.ranges, pageCount);
  if (!whole.ok) return whole;
  if (request.ranges.trim() === "") return { ok: true, parts: [whole.pages] };
  const parts: number[][] = [];
  for (const piece of request.ranges.split(/[,，]/)) {
    if (piece.trim() === "") continue;
    const part = parsePageRange(piece.trim(), pageCount);
    if (!part.ok) return part;
    parts.push(part.pages);
  }
  return { ok: true, parts };
}

export function partName(pages: readonly number[]): string {
  return pages.length === 1 ? `page-${pages[0]}.pdf` : `pages-${pages[0]}-${pages[pages.length - 1]}.pdf`;
}

/** Each part as a new document holding its pages in order. */
export async function splitPdf(bytes: Uint8Array, parts: readonly number[][]): Promise<Outcome<{ parts: SplitPart[] }>> {
  const { PDFDocument } = await loadPdfLib();
  const opened = await openPdf(bytes);
  if (!opened.ok) return opened;
  const src = opened.doc;
  try {
    const out: SplitPart[] = [];
    for (const pages of parts) {
      const doc = await PDFDocument.create();
      for (const page of await doc.copyPages(src, pages.map((p) => p - 1))) doc.addPage(page);
      out.push({ name: partName(pages), bytes: await doc.save(), pages: pages.length });
    }
    return { ok: true, parts: out };
  } catch (e) {
    return fail(errorText(e, "拆分失败"));
  }
}

/**
 * One part downloads as it is; several go into one archive. Parts that would share a name
 * (ranges "1,1") get unique names there, so that none overwrites another.
 */
export async function splitDownload(parts: readonly SplitPart[]): Promise<Outcome<SplitDownload>> {
  const pages = parts.reduce((s, p) => s + p.pages, 0);
  if (parts.length === 1) {
    return { ok: true, fileName: parts[0].name, mime: PDF_MIME, bytes: parts[0].bytes, note: `已导出 1 个文件，共 ${pages} 页` };
  }
  try {
    const names = uniqueNames(parts.map((p) => p.name));
    const bytes = await zipEntries(parts.map((p, i) => ({ name: names[i], bytes: p.bytes })));
    return { ok: true, fileName: "pdf-split.zip", mime: "application/zip", bytes, note: `已导出 zip：${names.length} 个文件，共 ${pages} 页` };
  } catch (e) {
    return fail(errorText(e, "拆分失败"));
  }
}
