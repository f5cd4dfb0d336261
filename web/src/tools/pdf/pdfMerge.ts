import { fail, type Outcome } from "../result";
import { checkPdfFile, errorText, fileLine, loadPdfLib, openPdf, probePageCount } from "./pdfCommon";

export const MERGE_INTRO = "本机合并 PDF，不上传；单文件 ≤ 50MB，最多 10 个";
export const MERGE_MAX_FILES = 10;
export const MERGE_FILE = "合并.pdf";
export type MergeItem = { id: string; name: string; bytes: Uint8Array; pages: number };
export type ChosenPdf = { name: string; size: number; bytes: () => Promise<Uint8Array> };

export const mergeItemLine = (position: number, item: MergeItem) => `${position}. ${fileLine(item.name, item.pages)}`;
export const mergeTotalLine = (items: readonly MergeItem[]) => `合计约 ${items.reduce((s, i) => s + i.pages, 0)} 页`;

/**
 * Probes a choice of files in order; the first one that is too large or cannot be read drops
 * the whole choice. A choice that would pass 10 files is refused before anything is read.
 */
export async function addMergeFiles(listed: number, files: readonly ChosenPdf[], newId: () => string): Promise<Outcome<{ items: MergeItem[] }>> {
  if (listed + files.length > MERGE_MAX_FILES) return fail(`最多 ${MERGE_MAX_FILES} 个文件`);
  const items: MergeItem[] = [];
  for (const file of files) {
    const size = checkPdfFile(file);
    if (!size.ok) return size;
    const bytes = await file.bytes();
    const probe = await probePageCount(bytes);
    if (!probe.ok) return fail(`${file.name}：${probe.error}`);
    items.push({ id: newId(), name: file.name, bytes, pages: probe.pages });
  }
  return { ok: true, items };
}

/** Every page of every file, in list order, in one new document. */
export async function mergePdfs(items: readonly MergeItem[]): Promise<Outcome<{ bytes: Uint8Array; pages: number }>> {
  if (items.length === 0) return fail("请至少添加一个 PDF");
  const { PDFDocument } = await loadPdfLib();
  try {
    const out = await PDFDocument.create();
    for (const item of items) {
      const src = await openPdf(item.bytes);
      if (!src.ok) return src;
      for (const page of await out.copyPages(src.doc, src.doc.getPageIndices())) out.addPage(page);
    }
    return { ok: true, bytes: await out.save(), pages: out.getPageCount() };
  } catch (e) {
    return fail(errorText(e, "合并失败"));
  }
}

export const mergedNote = (pages: number) => `已合并，共 ${pages} 页`;
