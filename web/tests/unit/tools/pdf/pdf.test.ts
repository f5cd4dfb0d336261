// @vitest-environment node
import JSZip from "jszip";
import { degrees, PDFDocument, PDFName, PDFString, StandardFonts } from "pdf-lib";
import { describe, expect, it, vi } from "vitest";
import { lenientPages, parsePageRange } from "@/tools/pdf/pageRange";
import { checkPdfBytes, checkPdfFile, loadErrorText, moveItem, probePageCount } from "@/tools/pdf/pdfCommon";
import { openPdfjs, PDFJS_SAFE_OPTIONS, type PdfjsLib } from "@/tools/pdf/pdfjs";
import { addMergeFiles, mergePdfs, mergeTotalLine, type ChosenPdf } from "@/tools/pdf/pdfMerge";
import { readMetadata, writeMetadata, metadataSizeText } from "@/tools/pdf/pdfMetadata";
import { addPageNumbers } from "@/tools/pdf/pdfPageNumbers";
import { clampPage, clampZoom, renderGenerations } from "@/tools/pdf/pdfReader";
import { entryLine, exportRotated, initialEntries, rotateRange } from "@/tools/pdf/pdfRotate";
import { partName, splitDownload, splitParts, splitPdf } from "@/tools/pdf/pdfSplit";
import { renderedNote, renderPages, type PaintPage } from "@/tools/pdf/pdfToImage";
import { extractText, pageText } from "@/tools/pdf/pdfToText";
import { readColour, watermarkPdf, watermarkPoint, DEFAULT_PDF_WATERMARK } from "@/tools/pdf/pdfWatermark";

// Node runs the legacy build of the display library; its interface is the same.
const legacy = import("pdfjs-dist/legacy/build/pdf.mjs") as unknown as Promise<PdfjsLib>;

/** A document whose page n reads "Page n", optionally with a page size and rotation per page. */
async function makePdf(pages: number, opts: { size?: [number, number]; rotation?: number; text?: boolean } = {}): Promise<Uint8Array> {
  const doc = await PDFDocument.create();
  const font = await doc.embedFont(StandardFonts.Helvetica);
  for (let n = 1; n <= pages; n++) {
    const page = doc.addPage(opts.size ?? [200, 100]);
    if (opts.text !== false) page.drawText(`Page ${n}`, { x: 20, y: 50, size: 12, font });
    if (opts.rotation) page.setRotation(degrees(opts.rotation));
  }
  return doc.save();
}

/** A document that says it is encrypted, as far as the readers are concerned. */
async function encryptedPdf(): Promise<Uint8Array> {
  const doc = await PDFDocument.create();
  doc.addPage();
  doc.context.trailerInfo.Encrypt = doc.context.obj({ Filter: PDFName.of("Standard"), V: 1, R: 2, O: PDFString.of("x"), U: PDFString.of("y"), P: -4 });
  return doc.save();
}

/** The text layer of every page, read by pdf.js. */
async function texts(bytes: Uint8Array): Promise<string[]> {
  const opened = await openPdfjs(bytes, legacy);
  if (!opened.ok) throw new Error(opened.error);
  const out: string[] = [];
  for (let n = 1; n <= opened.doc.numPages; n++) {
    const r = await extractText(opened.doc, String(n));
    if (!r.ok) throw new Error(r.error);
    out.push(r.text.replace(/^--- 第 \d+ 页 ---\n?/, ""));
  }
  await opened.doc.destroy();
  return out;
}

describe("page ranges", () => {
  it.each([
    ["5-2", 10, [2, 3, 4, 5]],
    ["3,3,1", 10, [3, 1]],
    ["  ", 3, [1, 2, 3]],
    ["1–2，4~5 6—6", 10, [1, 2, 4, 5, 6]],
    ["2-3, 1-3", 3, [2, 3, 1]],
  ])("%j of %d pages selects %j", (text, n, pages) => {
    expect(parsePageRange(text, n)).toEqual({ ok: true, pages });
  });

  it.each([
    ["0-2", 10, "非法范围：0-2"],
    ["12", 10, "页码超出范围（共 10 页）：12"],
    ["3-11", 10, "页码超出范围（共 10 页）：3-11"],
    ["0", 10, "页码超出范围（共 10 页）：0"],
    ["a", 10, "非法范围：a"],
    ["1 - 3", 10, "非法范围：-"],
    ["1-2-3", 10, "非法范围：1-2-3"],
    [",，", 10, "页面范围为空"],
    ["", 0, "PDF 没有页面"],
  ])("%j of %d pages fails with %s", (text, n, error) => {
    expect(parsePageRange(text, n)).toEqual({ ok: false, error });
  });

  it("reads the rotate box leniently", () => {
    expect([...lenientPages("2, 9, 3-1, 4-12, x, 0", 5)].sort()).toEqual([1, 2, 3]);
    expect([...lenientPages(" ", 3)]).toEqual([1, 2, 3]);
  });
});

describe("common rules", () => {
  it("takes exactly 50 MiB and refuses a byte more", () => {
    expect(checkPdfFile({ name: "a.pdf", size: 52428800 }).ok).toBe(true);
    expect(checkPdfFile({ name: "a.pdf", size: 52428801 })).toEqual({ ok: false, error: "「a.pdf」超过 50MB" });
    expect(checkPdfBytes(new Uint8Array(52428801))).toEqual({ ok: false, error: "文件超过 50MB" });
  });

  it.each([
    [new Error("Input document is encrypted"), "暂不支持加密 PDF"],
    [Object.assign(new Error("No password given"), { name: "PasswordException" }), "暂不支持加密 PDF"],
    [new Error("没有权限"), "暂不支持加密 PDF"],
    [new Error("Failed to parse"), "Failed to parse"],
    [new Error(""), "PDF 读取失败"],
    [undefined, "PDF 读取失败"],
  ])("words the load failure %s as %s", (error, text) => {
    expect(loadErrorText(error)).toBe(text);
  });

  it("refuses an encrypted document in both readers", async () => {
    const bytes = await encryptedPdf();
    expect(await probePageCount(bytes)).toEqual({ ok: false, error: "暂不支持加密 PDF" });
    const damaged = new TextEncoder().encode("%PDF-1.4 nonsense");
    expect(await probePageCount(damaged)).toMatchObject({ ok: false });
    expect(await exportRotated(damaged, [])).toMatchObject({ ok: false });
    expect(await watermarkPdf(damaged, DEFAULT_PDF_WATERMARK)).toMatchObject({ ok: false });
  });

  it("moves list items by one and not past the ends", () => {
    expect(moveItem(["a", "b", "c"], 0, 1)).toEqual(["b", "a", "c"]);
    expect(moveItem(["a", "b", "c"], 0, -1)).toEqual(["a", "b", "c"]);
    expect(moveItem(["a", "b", "c"], 2, 1)).toEqual(["a", "b", "c"]);
  });
});

describe("opening with pdf.js", () => {
  it("never lets the display library evaluate code from the document", async () => {
    const lib = await legacy;
    const getDocument = vi.fn(lib.getDocument);
    const opened = await openPdfjs(await makePdf(2), { ...lib, getDocument } as PdfjsLib);
    expect(getDocument.mock.calls[0][0]).toMatchObject({ isEvalSupported: false });
    expect(PDFJS_SAFE_OPTIONS.isEvalSupported).toBe(false);
    expect(opened.ok && opened.doc.numPages).toBe(2);
    if (opened.ok) await opened.doc.destroy();
  });

  it("leaves the caller's bytes usable after opening", async () => {
    const bytes = await makePdf(1);
    const opened = await openPdfjs(bytes, legacy);
    if (opened.ok) await opened.doc.destroy();
    expect(bytes.length).toBeGreaterThan(0);
    expect((await probePageCount(bytes)).ok).toBe(true);
  });
});

describe("pdf-merge", () => {
  const chosen = (name: string, bytes: Uint8Array | Promise<Uint8Array>, size = 100): ChosenPdf => ({ name, size, bytes: async () => bytes });
  let id = 0;
  const newId = () => String(++id);

  it("merges every page of every file in list order", async () => {
    const added = await addMergeFiles(0, [chosen("a.pdf", makePdf(2)), chosen("b.pdf", makePdf(1))], newId);
    if (!added.ok) throw new Error(added.error);
    expect(mergeTotalLine(added.items)).toBe("合计约 3 页");
    const merged = await mergePdfs([added.items[1], added.items[0]]);
    if (!merged.ok) throw new Error(merged.error);
    expect(merged.pages).toBe(3);
    expect(await texts(merged.bytes)).toEqual(["Page 1", "Page 1", "Page 2"]);
  });

  it.each([
    [9, [chosen("a.pdf", new Uint8Array()), chosen("b.pdf", new Uint8Array())], "最多 10 个文件"],
    [0, [chosen("big.pdf", new Uint8Array(), 52428801)], "「big.pdf」超过 50MB"],
    [0, [chosen("x.pdf", encryptedPdf())], "x.pdf：暂不支持加密 PDF"],
  ])("refuses the whole choice (%d listed, case %#) with %s", async (listed, files, error) => {
    expect(await addMergeFiles(listed, files, newId)).toEqual({ ok: false, error });
  });

  it("needs at least one file", async () => {
    expect(await mergePdfs([])).toEqual({ ok: false, error: "请至少添加一个 PDF" });
  });
});

describe("pdf-split", () => {
  it.each([
    [{ mode: "ranges", ranges: "1-3,5" }, 10, [[1, 2, 3], [5]]],
    [{ mode: "ranges", ranges: "1-3 5" }, 10, [[1, 2, 3, 5]]],
    [{ mode: "ranges", ranges: "" }, 3, [[1, 2, 3]]],
    [{ mode: "everyN", n: 4 }, 10, [[1, 2, 3, 4], [5, 6, 7, 8], [9, 10]]],
    [{ mode: "eachPage" }, 2, [[1], [2]]],
  ] as const)("%j on %d pages gives %j", (request, n, parts) => {
    expect(splitParts(request, n)).toEqual({ ok: true, parts });
  });

  it.each([
    [{ mode: "everyN", n: 2.5 }, "每 N 页必须是正整数"],
    [{ mode: "everyN", n: 0 }, "每 N 页必须是正整数"],
    [{ mode: "ranges", ranges: "1,x" }, "非法范围：x"],
  ] as const)("%j fails with %s", (request, error) => {
    expect(splitParts(request, 10)).toEqual({ ok: false, error });
  });

  it("names parts after their pages", () => {
    expect([[3], [1, 2, 3, 4], [9, 10], [5, 2]].map(partName)).toEqual(["page-3.pdf", "pages-1-4.pdf", "pages-9-10.pdf", "pages-5-2.pdf"]);
  });

  it("downloads a single part without an archive", async () => {
    const parts = splitParts({ mode: "ranges", ranges: "1-3" }, 3);
    const split = await splitPdf(await makePdf(3), parts.ok ? parts.parts : []);
    if (!split.ok) throw new Error(split.error);
    const r = await splitDownload(split.parts);
    expect(r.ok && [r.fileName, r.mime, r.note]).toEqual(["pages-1-3.pdf", "application/pdf", "已导出 1 个文件，共 3 页"]);
  });

  it("keeps both parts of ranges ‘1,1’ in the archive under unique names", async () => {
    const parts = splitParts({ mode: "ranges", ranges: "1,1" }, 2);
    const split = await splitPdf(await makePdf(2), parts.ok ? parts.parts : []);
    if (!split.ok) throw new Error(split.error);
    const r = await splitDownload(split.parts);
    if (!r.ok) throw new Error(r.error);
    expect([r.fileName, r.note]).toEqual(["pdf-split.zip", "已导出 zip：2 个文件，共 2 页"]);
    const zip = await JSZip.loadAsync(r.bytes);
    expect(Object.keys(zip.files)).toEqual(["page-1.pdf", "page-1 (2).pdf"]);
    for (const name of Object.keys(zip.files)) expect(await texts(await zip.file(name)!.async("uint8array"))).toEqual(["Page 1"]);
  });

  it("splits every 4 pages of 10 into three files", async () => {
    const parts = splitParts({ mode: "everyN", n: 4 }, 10);
    const split = await splitPdf(await makePdf(10), parts.ok ? parts.parts : []);
    if (!split.ok) throw new Error(split.error);
    const r = await splitDownload(split.parts);
    if (!r.ok) throw new Error(r.error);
    const zip = await JSZip.loadAsync(r.bytes);
    expect(Object.keys(zip.files)).toEqual(["pages-1-4.pdf", "pages-5-8.pdf", "pages-9-10.pdf"]);
    expect(await texts(await zip.file("pages-9-10.pdf")!.async("uint8array"))).toEqual(["Page 9", "Page 10"]);
  });
});

describe("pdf-rotate", () => {
  it("turns page 2 by 270° twice to 180°", () => {
    let entries = initialEntries(3);
    entries = rotateRange(entries, "2", 270, 3);
    entries = rotateRange(entries, "2", 270, 3);
    expect(entries.map(entryLine)).toEqual(["第 1 页 · 旋转 0°", "第 2 页 · 旋转 180°", "第 3 页 · 旋转 0°"]);
    expect(rotateRange(entries, "", 90, 3).map((e) => e.rotation)).toEqual([90, 270, 90]);
  });

  it("adds to the rotation a page already had and keeps the new order", async () => {
    const bytes = await makePdf(3, { rotation: 90 });
    const entries = rotateRange(moveItem(initialEntries(3), 0, 1), "1", 180, 3);
    const r = await exportRotated(bytes, entries);
    if (!r.ok) throw new Error(r.error);
    const doc = await PDFDocument.load(r.bytes);
    expect(doc.getPages().map((p) => p.getRotation().angle)).toEqual([90, 270, 90]);
    expect(await texts(r.bytes)).toEqual(["Page 2", "Page 1", "Page 3"]);
  });

  it("refuses an entry that names no page", async () => {
    expect(await exportRotated(await makePdf(2), [{ index: 5, rotation: 0 }])).toEqual({ ok: false, error: "页码无效：6" });
  });
});

describe("pdf-watermark", () => {
  it.each([
    ["", { r: 0x99 / 255, g: 0x99 / 255, b: 0x99 / 255 }],
    ["ff0080", { r: 1, g: 0, b: 128 / 255 }],
  ])("reads the colour %j", (text, channels) => {
    expect(readColour(text)).toEqual({ ok: true, ...channels });
  });

  it.each(["#12345", "#GGGGGG", "red"])("refuses the colour %j", (text) => {
    expect(readColour(text)).toEqual({ ok: false, error: "颜色格式应为 #RRGGBB" });
  });

  it.each([
    ["top-left", { x: 36, y: 500 - 36 - 20 }],
    ["center", { x: (400 - 100) / 2, y: (500 - 20) / 2 }],
    ["middle-right", { x: 400 - 36 - 100, y: (500 - 20) / 2 }],
    ["bottom-center", { x: 150, y: 36 }],
  ] as const)("places %s at %j", (position, point) => {
    expect(watermarkPoint(position, 400, 500, 100, 20)).toEqual(point);
  });

  it("stamps the selected pages only and reports the whole file's pages", async () => {
    const r = await watermarkPdf(await makePdf(3), { ...DEFAULT_PDF_WATERMARK, text: "  ", color: "", range: "1,3", rotation: 0 });
    if (!r.ok) throw new Error(r.error);
    expect(r.pages).toBe(3);
    const pages = await texts(r.bytes);
    expect(pages.map((t) => t.includes("Vantu"))).toEqual([true, false, true]);
  });

  it("fails with the font's message for text it cannot encode, and on a bad range", async () => {
    const cjk = await watermarkPdf(await makePdf(1), { ...DEFAULT_PDF_WATERMARK, text: "机密" });
    expect(cjk.ok).toBe(false);
    expect(!cjk.ok && cjk.error).toMatch(/cannot encode/);
    expect(await watermarkPdf(await makePdf(2), { ...DEFAULT_PDF_WATERMARK, range: "3" })).toEqual({
      ok: false,
      error: "页码超出范围（共 2 页）：3",
    });
  });
});

describe("pdf-page-numbers", () => {
  it("numbers 3 pages from 5 as 5/3, 6/3 and 7/3", async () => {
    const r = await addPageNumbers(await makePdf(3, { text: false }), { position: "bottom-right", format: "n/N", start: 5, size: 0, margin: Number.NaN });
    if (!r.ok) throw new Error(r.error);
    expect(r.pages).toBe(3);
    expect(await texts(r.bytes)).toEqual(["5/3", "6/3", "7/3"]);
  });

  it.each([-1, Number.NaN])("refuses the start %d", async (start) => {
    expect(await addPageNumbers(await makePdf(1), { position: "bottom-center", format: "n", start, size: 12, margin: 24 })).toEqual({
      ok: false,
      error: "起始页码须为非负整数",
    });
  });

  it("writes Page n from a truncated start", async () => {
    const r = await addPageNumbers(await makePdf(2, { text: false }), { position: "bottom-left", format: "Page n", start: 0.9, size: 100, margin: 1 });
    expect(r.ok && (await texts(r.bytes))).toEqual(["Page 0", "Page 1"]);
  });
});

describe("pdf-metadata", () => {
  it("reads the fields without the library stamping its own, and writes them back", async () => {
    const doc = await PDFDocument.create();
    doc.addPage();
    doc.setTitle("报告");
    doc.setProducer("Vantu Writer");
    const read = await readMetadata(await doc.save({ updateFieldAppearances: false }));
    if (!read.ok) throw new Error(read.error);
    expect(read.record).toMatchObject({ title: "报告", author: "", producer: "Vantu Writer", pages: 1 });
    const written = await writeMetadata(await doc.save(), {
      ...read.record,
      author: "李雷",
      keywords: "a， b,,c ",
      producer: "",
    });
    if (!written.ok) throw new Error(written.error);
    const back = await readMetadata(written.bytes);
    expect(back.ok && back.record).toMatchObject({ title: "报告", author: "李雷", keywords: "a b c", producer: "" });
  });

  it.each([
    [-1, "—"],
    [Number.NaN, "—"],
    [1023, "1023 B"],
    [1536, "1.5 KB"],
    [3 * 1048576, "3.00 MB"],
  ])("writes the size %d as %s", (bytes, text) => {
    expect(metadataSizeText(bytes)).toBe(text);
  });
});

describe("pdf-to-text", () => {
  it.each([
    [[{ str: "a", transform: [1, 0, 0, 1, 0, 100] }, { str: "b", transform: [1, 0, 0, 1, 9, 101] }], "ab"],
    [[{ str: "a ", transform: [1, 0, 0, 1, 0, 100] }, { str: "b", transform: [1, 0, 0, 1, 0, 80] }], "a\nb"],
    [[{ str: "a", hasEOL: true }, { str: "b", transform: [1, 0, 0, 1, 0, 80] }, { str: "c \t", transform: [0, 0, 0, 0, 0, 50] }], "a\nb\nc"],
    [[{ str: "x", transform: [1, 0, 0, 1, 0, 10] }, {}, { str: "y", transform: [1, 0, 0, 1, 0, 20] }], "x\ny"],
  ])("joins items %# as %j", (items, text) => {
    expect(pageText(items)).toBe(text);
  });

  it("marks pages and says when no text layer was found", async () => {
    const opened = await openPdfjs(await makePdf(3), legacy);
    if (!opened.ok) throw new Error(opened.error);
    expect(await extractText(opened.doc, "3,1")).toEqual({
      ok: true,
      text: "--- 第 3 页 ---\nPage 3\n\n--- 第 1 页 ---\nPage 1",
      note: "已提取 2 / 3 页",
    });
    await opened.doc.destroy();
    const scanned = await openPdfjs(await makePdf(2, { text: false }), legacy);
    if (!scanned.ok) throw new Error(scanned.error);
    expect(await extractText(scanned.doc, "")).toEqual({
      ok: true,
      text: "--- 第 1 页 ---\n\n--- 第 2 页 ---",
      note: "该 PDF 可能是扫描件（未检测到文字层）",
    });
    await scanned.doc.destroy();
  });
});

describe("pdf-to-image", () => {
  const blob = new Blob([new Uint8Array([1, 2, 3])]);

  it("renders the named pages at the scale, canvases rounded down", async () => {
    const opened = await openPdfjs(await makePdf(3, { size: [200, 101] }), legacy);
    if (!opened.ok) throw new Error(opened.error);
    const seen: [number, number][] = [];
    const paint: PaintPage = async (_page, _viewport, width, height) => {
      seen.push([width, height]);
      return { ok: true, image: blob };
    };
    const r = await renderPages(opened.doc, "3,1", "dpi96", "jpeg", paint);
    if (!r.ok) throw new Error(r.error);
    expect(r.rendered.map((p) => [p.page, p.name, p.width, p.height])).toEqual([
      [3, "page-3.jpg", 266, 134],
      [1, "page-1.jpg", 266, 134],
    ]);
    expect(renderedNote(3, r.rendered)).toBe("共 3 页，导出 2 张（示例尺寸 266×134）");
    expect(renderedNote(3, [])).toBe("共 3 页，导出 0 张");
    await opened.doc.destroy();
  });

  it("stops at the first page that fails", async () => {
    const opened = await openPdfjs(await makePdf(3), legacy);
    if (!opened.ok) throw new Error(opened.error);
    let calls = 0;
    const paint: PaintPage = async () => (++calls === 2 ? { ok: false, error: "无法创建画布" } : { ok: true, image: blob });
    expect(await renderPages(opened.doc, "", "2x", "png", paint)).toEqual({ ok: false, error: "无法创建画布" });
    expect(calls).toBe(2);
    await opened.doc.destroy();
  });
});

describe("pdf-reader", () => {
  it.each([
    [0, 5, 1],
    [3.6, 5, 4],
    [99, 5, 5],
    [Number.NaN, 5, 1],
  ])("shows the page %d of %d as %d", (value, pages, page) => {
    expect(clampPage(value, pages)).toBe(page);
  });

  it("clamps the zoom and keeps only the latest render", () => {
    expect([clampZoom(10), clampZoom(250), clampZoom(Number.NaN), clampZoom(130)]).toEqual([50, 200, 100, 130]);
    const generations = renderGenerations();
    const first = generations.next();
    const second = generations.next();
    expect([generations.isLatest(first), generations.isLatest(second)]).toEqual([false, true]);
  });
});
