// @vitest-environment node
import JSZip from "jszip";
import { PDFDocument } from "pdf-lib";
import { describe, expect, it } from "vitest";
import { fixture } from "../../fixtures";
import { uniqueNames } from "@/tools/docs/archive";
import { csvToMarkdown } from "@/tools/docs/csvMd";
import { htmlToMarkdown, HTML_MD_SAMPLE } from "@/tools/docs/htmlMd";
import { DEFAULT_PDF_OPTIONS, imagePageLayout, imagesToPdf, readPdfOptions, screenPdfImages } from "@/tools/docs/imagePdf";
import { jpegDimensions } from "@/tools/docs/jpegSize";
import { tableToMarkdown } from "@/tools/docs/tableMarkdown";
import { checkArchiveSize, listArchive, packFiles } from "@/tools/docs/zip";
import { extractZipEntry, readZipPreview, zipPreviewTitle } from "@/tools/docs/zipPreview";

const text = (s: string) => new TextEncoder().encode(s);

describe("table-markdown", () => {
  it.each([
    ["a,b\n1", "| a | b |\n| --- | --- |\n| 1 |  |"],
    ["名称\t链接\r\n\n  \nx\t y \t", "| 名称 | 链接 |  |\n| --- | --- | --- |\n| x | y |  |"],
    ["a\tb,c", "| a | b,c |\n| --- | --- |"],
    [" \n ", ""],
  ])("%j gives %j", (input, markdown) => {
    expect(tableToMarkdown(input)).toBe(markdown);
  });
});

describe("csv-md", () => {
  it.each([
    ['x|y,"a\nb"', true, "left", "| x\\|y | a<br>b |\n| --- | --- |"],
    ["a,b\n1,2", true, "right", "| a | b |\n| ---: | ---: |\n| 1 | 2 |"],
    ["a,,c\n1", false, "center", "| 列1 | 列2 | 列3 |\n| :---: | :---: | :---: |\n| a |   | c |\n| 1 |   |   |"],
    ['"p\r\nq\rr"', true, "left", "| p<br>q<br>r |\n| --- |"],
  ] as const)("%j (header %s, %s)", async (csv, header, align, markdown) => {
    expect(await csvToMarkdown(csv, header, align)).toEqual({ ok: true, markdown });
  });

  it.each([
    ["  \n", "请粘贴 CSV"],
    ['a,"b', "Quoted field unterminated"],
  ])("%j fails with %s", async (csv, error) => {
    expect(await csvToMarkdown(csv, true, "left")).toEqual({ ok: false, error });
  });
});

describe("html-md", () => {
  it.each([
    ["<ul><li>a</li></ul>", "- a"],
    ["\uFEFF<ol><li>one</li><li>two</li></ol>", "1. one\n2. two"],
    ["<h2>T</h2>\r\n<pre><code>x = 1</code></pre>", "## T\n\n```\nx = 1\n```"],
    ["<table><tr><th>a</th></tr><tr><td>1</td></tr></table><del>old</del>", "| a |\n| --- |\n| 1 |\n\n~old~"],
    ["   ", ""],
  ])("%j gives %j", async (html, markdown) => {
    expect(await htmlToMarkdown(html)).toEqual({ ok: true, markdown });
  });

  it("converts the sample with single spaces after the bullets", async () => {
    const r = await htmlToMarkdown(HTML_MD_SAMPLE);
    expect(r.ok && r.markdown).toBe("# 标题\n\n这是**加粗**和_斜体_。\n\n- 一项\n- 二项\n\n[链接](https://example.com)");
  });
});

/** Cross-reference entries and trailer of a PDF, read by hand from its text. */
function xref(pdf: Uint8Array) {
  const s = Buffer.from(pdf).toString("latin1");
  const start = Number(/startxref\n(\d+)\n%%EOF\n$/.exec(s)![1]);
  const [, count, table] = /^xref\n0 (\d+)\n([\s\S]*?)trailer\n/.exec(s.slice(start))!;
  return { s, start, count: Number(count), entries: table.match(/.{20}/gs)! };
}

describe("image-pdf", () => {
  const jpeg = fixture("tiny-8x6.jpg");

  it("places an 800 × 600 picture on a landscape A4 page limited by the height", () => {
    const page = imagePageLayout(800, 600, DEFAULT_PDF_OPTIONS);
    expect([page.pageWidth, page.pageHeight]).toEqual([841.89, 595.28]);
    expect(page.height).toBeCloseTo(571.28, 9);
    expect(page.width / 800).toBeCloseTo(0.9521, 4);
    expect(page.y).toBeCloseTo(12, 9);
    expect(page.x).toBeCloseTo(12 + (817.89 - page.width) / 2, 9);
  });

  it.each([
    [{ pageSize: "fit", margin: 24 }, 800, 600, [848, 648, 24, 24, 800, 600]],
    [{ pageSize: "letter", orientation: "landscape" }, 100, 400, [792, 612, 12 + (768 - 147) / 2, 12, 147, 588]],
    [{ pageSize: "a4", orientation: "portrait", margin: 0 }, 10, 5, [595.28, 841.89, 0, (841.89 - 297.64) / 2, 595.28, 297.64]],
  ] as const)("lays out %j for %d × %d", (raw, iw, ih, expected) => {
    const p = imagePageLayout(iw, ih, readPdfOptions(raw));
    [p.pageWidth, p.pageHeight, p.x, p.y, p.width, p.height].forEach((v, i) => expect(v).toBeCloseTo(expected[i], 6));
  });

  it("falls back to the default of each unknown option", () => {
    expect(readPdfOptions({ pageSize: "a3", orientation: "up", margin: 7 })).toEqual(DEFAULT_PDF_OPTIONS);
  });

  it("writes the objects, offsets and trailer as laid out, one page per picture", () => {
    const r = imagesToPdf([{ jpeg, width: 800, height: 600 }], DEFAULT_PDF_OPTIONS);
    if (!r.ok) throw new Error(r.error);
    expect([...r.bytes.subarray(0, 15)]).toEqual([...text("%PDF-1.4\n%"), 0xe2, 0xe3, 0xcf, 0xd3, 0x0a]);
    const { s, start, count, entries } = xref(r.bytes);
    expect(count).toBe(6);
    expect(s).toContain("trailer\n<< /Size 6 /Root 1 0 R >>\nstartxref\n");
    expect(entries[0]).toBe("0000000000 65535 f \n");
    entries.slice(1).forEach((e, i) => {
      expect(e).toMatch(/^\d{10} 00000 n \n$/);
      expect(s.slice(Number(e.slice(0, 10)))).toMatch(new RegExp(`^${i + 1} 0 obj\n`));
    });
    expect(s.slice(start - 7, start)).toBe("endobj\n");
    expect(s).toContain("2 0 obj\n<< /Type /Pages /Count 1 /Kids [3 0 R] >>\nendobj\n");
    expect(s).toContain("/MediaBox [0 0 841.89 595.28] /Resources << /XObject << /Im0 5 0 R >> >> /Contents 4 0 R >>");
    const content = /4 0 obj\n<< \/Length (\d+) >>\nstream\n([\s\S]*?)endstream\nendobj/.exec(s)!;
    expect(content[2]).toMatch(/^q\n761\.\d{4} 0 0 571\.2800 40\.\d{4} 12\.0000 cm\n\/Im0 Do\nQ\n$/);
    expect(Number(content[1])).toBe(content[2].length);
    const image = s.indexOf("stream\n", s.indexOf("5 0 obj")) + 7;
    expect(r.bytes.subarray(image, image + jpeg.length)).toEqual(jpeg);
    expect(s.slice(image + jpeg.length, image + jpeg.length + 11)).toBe("\nendstream\n");
  });

  it("is read back by the PDF reader, page sizes and all, reading the picture size from the JPEG", async () => {
    const r = imagesToPdf(
      [{ jpeg }, { jpeg }, { jpeg }],
      readPdfOptions({ pageSize: "fit", margin: 0 }),
    );
    if (!r.ok) throw new Error(r.error);
    expect(xref(r.bytes).count).toBe(12);
    const doc = await PDFDocument.load(r.bytes);
    expect(doc.getPages().map((p) => [p.getWidth(), p.getHeight()])).toEqual([
      [8, 6],
      [8, 6],
      [8, 6],
    ]);
    const pdfjs = await import("pdfjs-dist/legacy/build/pdf.mjs");
    const opened = await pdfjs.getDocument({ data: r.bytes.slice(), isEvalSupported: false }).promise;
    expect(opened.numPages).toBe(3);
    const ops = await (await opened.getPage(2)).getOperatorList();
    expect(ops.fnArray).toContain(pdfjs.OPS.paintImageXObject);
    await opened.destroy();
  });

  it.each([
    [[], "请至少添加一张图片"],
    [Array(51).fill({ jpeg: fixture("tiny-8x6.jpg") }), "最多 50 张图片"],
    [[{ jpeg: new Uint8Array() }], "图片数据为空"],
    [[{ jpeg: new Uint8Array(20971521) }], "单图不能超过 20MB"],
    [[{ jpeg: fixture("icon-16.png") }], "不是有效的 JPEG"],
  ])("refuses case %# with %s", (images, error) => {
    expect(imagesToPdf(images, DEFAULT_PDF_OPTIONS)).toEqual({ ok: false, error });
  });

  it.each([
    [[0xff, 0xd8, 0xff, 0xe0, 0x00, 0x01], "JPEG 段长度无效"],
    [[0xff, 0xd8, 0xff, 0xc0, 0x00, 0x11, 8, 0, 0, 0, 8, 3], "JPEG 尺寸无效"],
    [[0xff, 0xd8, 0xff, 0xd9], "无法读取 JPEG 尺寸"],
  ])("reads %j as %s", (bytes, error) => {
    expect(jpegDimensions(Uint8Array.from(bytes))).toEqual({ ok: false, error });
  });

  it("finds the frame after fill bytes and restart markers", () => {
    const bytes = Uint8Array.of(0xff, 0xd8, 0xff, 0xff, 0xd0, 0xff, 0xc2, 0x00, 0x11, 8, 0x01, 0x2c, 0x02, 0x58, 3);
    expect(jpegDimensions(bytes)).toEqual({ ok: true, width: 600, height: 300 });
    expect(jpegDimensions(fixture("tiny-8x6.jpg"))).toEqual({ ok: true, width: 8, height: 6 });
  });

  it("skips unsuitable files when adding and refuses a choice past 50", () => {
    const f = (name: string, type: string, size = 1) => ({ name, type, size });
    expect(screenPdfImages(0, [f("a.gif", "image/gif"), f("b.jpg", "image/jpg"), f("c.png", "image/png", 20971521)])).toEqual({
      files: [f("b.jpg", "image/jpg")],
      error: "「c.png」超过 20MB",
    });
    expect(screenPdfImages(49, [f("a.png", "image/png"), f("b.png", "image/png")])).toEqual({ files: [], error: "最多 50 张图片" });
  });
});

/** Sets the "encrypted" flag of every entry, in the local and central headers. */
function markEncrypted(zip: Uint8Array): Uint8Array {
  const out = zip.slice();
  for (let i = 0; i + 4 < out.length; i++) {
    if (out[i] === 0x50 && out[i + 1] === 0x4b && out[i + 2] === 3 && out[i + 3] === 4) out[i + 6] |= 1;
    if (out[i] === 0x50 && out[i + 1] === 0x4b && out[i + 2] === 1 && out[i + 3] === 2) out[i + 8] |= 1;
  }
  return out;
}

async function archive(files: Record<string, string | Uint8Array | null>, compression: "STORE" | "DEFLATE" = "DEFLATE") {
  const zip = new JSZip();
  for (const [name, data] of Object.entries(files)) {
    if (data === null) zip.folder(name);
    else zip.file(name, data, { date: new Date(2024, 0, 15, 9, 30) });
  }
  return zip.generateAsync({ type: "uint8array", compression });
}

describe("zip", () => {
  it("packs files under their names and lists them back, folders included", async () => {
    const r = await packFiles([
      { name: "a.txt", bytes: text("hello") },
      { name: "图.png", bytes: fixture("icon-16.png") },
    ]);
    if (!r.ok) throw new Error(r.error);
    expect(r.names).toEqual(["a.txt", "图.png"]);
    const zip = await JSZip.loadAsync(r.bytes);
    expect(await zip.file("a.txt")!.async("string")).toBe("hello");
    expect(await listArchive(await archive({ "d/": null, "d/x.txt": "x", "b.txt": "b" }))).toEqual(["d/", "d/x.txt", "b.txt"]);
    expect(await listArchive(text("not a zip"))).toBeNull();
  });

  it("holds archives to the 20 MiB cap", async () => {
    expect(checkArchiveSize({ name: "big.zip", size: 20971521 })).toEqual({ ok: false, error: "「big.zip」超过 20MB" });
    expect(checkArchiveSize({ name: "ok.zip", size: 20971520 }).ok).toBe(true);
    expect(await packFiles([{ name: "a", bytes: new Uint8Array(20971521) }])).toEqual({ ok: false, error: "所选文件合计超过 20MB" });
  });

  it("makes repeated names unique so that no entry is lost", () => {
    expect(uniqueNames(["page-1.pdf", "page-1.pdf", "a", "a", "page-1 (2).pdf"])).toEqual([
      "page-1.pdf",
      "page-1 (2).pdf",
      "a",
      "a (2)",
      "page-1 (2) (2).pdf",
    ]);
  });
});

describe("zip-preview", () => {
  it.each([
    ["a.txt", text("hello"), "请选择 .zip 文件"],
    ["a.zip", text("hello"), "不是有效的 ZIP 文件"],
    ["a.ZIP", text("PK"), "不是有效的 ZIP 文件"],
    ["a.bin", text("PK\u0003\u0004 broken"), "ZIP 解析失败（可能已损坏）"],
  ])("%s with %j fails with %s", async (name, bytes, error) => {
    expect(await readZipPreview(name, bytes)).toEqual({ ok: false, error });
  });

  it.each([
    [{}, "这是空的 ZIP"],
    [{ "d/": null, "d/e/": null }, "ZIP 内没有文件"],
  ])("refuses %j with %s", async (files, error) => {
    expect(await readZipPreview("a.zip", await archive(files))).toEqual({ ok: false, error });
  });

  it("refuses an encrypted archive", async () => {
    const bytes = markEncrypted(await archive({ "a.txt": "secret" }));
    expect(await readZipPreview("a.zip", bytes)).toEqual({ ok: false, error: "暂不支持加密 ZIP，请先解除密码保护" });
    expect(await extractZipEntry(bytes, "a.txt")).toEqual({ ok: false, error: "暂不支持加密 ZIP" });
  });

  it("lists entries by path with the files' total size", async () => {
    const r = await readZipPreview("pack.zip", await archive({ "b.txt": "bb", "a/": null, "a/c.txt": "ccc" }));
    if (!r.ok) throw new Error(r.error);
    expect(r.entries.map((e) => [e.path, e.dir, e.size])).toEqual([
      ["a/", true, 0],
      ["a/c.txt", false, 3],
      ["b.txt", false, 2],
    ]);
    expect(r.entries[1].date?.getFullYear()).toBe(2024);
    expect(zipPreviewTitle("pack.zip", r)).toBe("pack.zip（2 个文件 · 5 B）");
  });

  it("extracts a file under the last part of its path", async () => {
    const bytes = await archive({ "a/c.txt": "ccc", "a/": null });
    const r = await extractZipEntry(bytes, "a/c.txt");
    expect(r.ok && [r.name, new TextDecoder().decode(r.bytes)]).toEqual(["c.txt", "ccc"]);
    expect(await extractZipEntry(bytes, "a/")).toEqual({ ok: false, error: "未找到该文件" });
    expect(await extractZipEntry(bytes, "nope")).toEqual({ ok: false, error: "未找到该文件" });
  });

  it("refuses an entry whose declared size is past the limit without inflating it", async () => {
    const bytes = await archive({ "zeros.bin": new Uint8Array(2 * 1048576) });
    expect(bytes.length).toBeLessThan(10_000);
    expect(await extractZipEntry(bytes, "zeros.bin", 1048576)).toEqual({
      ok: false,
      error: "「zeros.bin」解压后超过 1MB，无法在本机解压",
    });
  });

  it("stops inflating an entry that lies about its size once it passes the limit", async () => {
    const bytes = (await archive({ "bomb.bin": new Uint8Array(4 * 1048576) })).slice();
    // Declare 16 bytes in the local and the central header; the data still inflates to 4 MiB.
    const view = new DataView(bytes.buffer);
    for (let i = 0; i + 4 < bytes.length; i++) {
      const sig = view.getUint32(i, true);
      if (sig === 0x04034b50) view.setUint32(i + 22, 16, true);
      if (sig === 0x02014b50) view.setUint32(i + 24, 16, true);
    }
    const listed = await readZipPreview("bomb.zip", bytes);
    expect(listed.ok && listed.total).toBe(16);
    expect(await extractZipEntry(bytes, "bomb.bin", 1048576)).toEqual({
      ok: false,
      error: "「bomb.bin」解压后超过 1MB，无法在本机解压",
    });
  });
});
