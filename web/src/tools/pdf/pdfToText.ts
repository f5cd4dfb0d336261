import { fail, type Outcome } from "../result";
import { parsePageRange } from "./pageRange";
import { errorText } from "./pdfCommon";
import type { PDFDocumentProxy } from "./pdfjs";

export const TO_TEXT_INTRO = "本机提取文字层，不上传";
export const TO_TEXT_FILE = "pdf-text.txt";
export const TO_TEXT_MIME = "text/plain;charset=utf-8";

/** What the text layer gives per item: its string, its transform (position last) and end of line. */
export type TextItem = { str?: string; transform?: number[]; hasEOL?: boolean };

/** The items of one page as lines: a new line wherever the baseline moves by more than 2. */
export function pageText(items: readonly TextItem[]): string {
  let text = "";
  let lastY: number | undefined;
  for (const item of items) {
    if (typeof item.str !== "string") continue;
    const y = item.transform?.[item.transform.length - 1];
    if (y !== undefined) {
      if (lastY !== undefined && Math.abs(y - lastY) > 2 && !text.endsWith("\n")) text += "\n";
      lastY = y;
    }
    text += item.str;
    if (item.hasEOL) text += "\n";
  }
  return text.replace(/[ \t]+\n/g, "\n").trimEnd();
}

export function joinPages(pages: readonly { page: number; text: string }[]): string {
  return pages.map((p) => `--- 第 ${p.page} 页 ---\n${p.text}`.trimEnd()).join("\n\n");
}

export function extractedNote(result: string, extracted: number, total: number): string {
  const words = result.replace(/--- 第 \d+ 页 ---/g, "").trim();
  return words === "" ? "该 PDF 可能是扫描件（未检测到文字层）" : `已提取 ${extracted} / ${total} 页`;
}

/** The text layer of the pages the range names, page by page. */
export async function extractText(doc: PDFDocumentProxy, range: string): Promise<Outcome<{ text: string; note: string }>> {
  const pages = parsePageRange(range, doc.numPages);
  if (!pages.ok) return pages;
  try {
    const texts = [];
    for (const n of pages.pages) {
      const content = await (await doc.getPage(n)).getTextContent();
      texts.push({ page: n, text: pageText(content.items as TextItem[]) });
    }
    const text = joinPages(texts);
    return { ok: true, text, note: extractedNote(text, pages.pages.length, doc.numPages) };
  } catch (e) {
    return fail(errorText(e, "提取失败"));
  }
}
