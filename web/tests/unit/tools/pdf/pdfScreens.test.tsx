// The PDF tools' screens over PDFs made with pdf-lib; outputs checked by qpdf, pdfinfo and
// pdftotext. pdf.js runs as its Node build here and the canvas step is a stand-in; the real
// rendering runs in Chromium (tests/browser/pdf.browser.mjs) and in the app's window.
import { configure, fireEvent, screen, waitFor, within } from "@testing-library/react";
import JSZip from "jszip";
import PdfMergeTool from "@/tools/pdf/PdfMergeTool";
import PdfMetadataTool from "@/tools/pdf/PdfMetadataTool";
import PdfPageNumbersTool from "@/tools/pdf/PdfPageNumbersTool";
import PdfReaderTool from "@/tools/pdf/PdfReaderTool";
import PdfRotateTool from "@/tools/pdf/PdfRotateTool";
import PdfSplitTool from "@/tools/pdf/PdfSplitTool";
import PdfToImageTool from "@/tools/pdf/PdfToImageTool";
import PdfToTextTool from "@/tools/pdf/PdfToTextTool";
import PdfWatermarkTool from "@/tools/pdf/PdfWatermarkTool";
import { installFakeClipboard, removeFakeClipboard, type FakeClipboard } from "../fakeClipboard";
import { chooseFiles, click, errorLine, fileOf, recordDownloads, renderTool, type, type Saved } from "../fileScreens";
import { pdfinfo, pdftotext, qpdfCheck } from "../pdfReaders";
import { encrypted, makePdf } from "./pdfFixtures";

// Hang guards only, sized for a machine with every core busy: the PDF libraries load on first
// use, and the cases read their results back with the poppler and qpdf programs.
configure({ asyncUtilTimeout: 60_000 });
vi.setConfig({ testTimeout: 120_000 });

vi.mock("@/tools/kit/libraries", async (importOriginal) => ({
  ...(await importOriginal<typeof import("@/tools/kit/libraries")>()),
  loadPdfJs: () => import("pdfjs-dist/legacy/build/pdf.mjs"),
}));

// The canvas step: an "image" that names its page size and format.
const painted = vi.hoisted(() => ({ calls: [] as { width: number; height: number; format: string }[] }));
vi.mock("@/tools/pdf/pdfCanvas", () => ({
  paintPage: async (_page: unknown, _viewport: unknown, width: number, height: number, format: string) => {
    painted.calls.push({ width, height, format });
    return { ok: true, image: new Blob([`${format} ${width}x${height}`], { type: `image/${format}` }) };
  },
}));

let saved: Saved[];
let live: Set<string>;
let clipboard: FakeClipboard;
beforeEach(() => {
  ({ saved, live } = recordDownloads());
  clipboard = installFakeClipboard();
  painted.calls = [];
});
afterEach(() => {
  vi.restoreAllMocks();
  removeFakeClipboard();
});

const pdfFile = async (name: string, pages: Parameters<typeof makePdf>[0], meta?: Parameters<typeof makePdf>[1]) =>
  fileOf(await makePdf(pages, meta), name, "application/pdf");
const downloaded = async (n = 1) => {
  await waitFor(() => expect(saved).toHaveLength(n));
  return saved[n - 1];
};
const sound = (bytes: Uint8Array) => expect(qpdfCheck(bytes)).toMatchObject({ status: 0 });
const pageTexts = (bytes: Uint8Array, pages: number) => Array.from({ length: pages }, (_, i) => pdftotext(bytes, i + 1).trim());

describe("pdf-merge", () => {
  it("lists, reorders and merges the files into one sound PDF", async () => {
    renderTool(PdfMergeTool);
    expect(screen.getByRole("button", { name: "合并并下载" })).toBeDisabled();
    await chooseFiles([await pdfFile("a.pdf", [{ text: "A1" }, { text: "A2" }]), await pdfFile("b.pdf", [{ text: "B1" }])]);
    await screen.findByText("1. a.pdf（2 页）");
    expect(screen.getByText("合计约 3 页")).toBeInTheDocument();
    fireEvent.click(screen.getAllByRole("button", { name: "下移" })[0]);
    expect(screen.getByText("1. b.pdf（1 页）")).toBeInTheDocument();
    await click("合并并下载");
    await screen.findByText("已合并，共 3 页");
    const merged = await downloaded();
    expect([merged.name, merged.blob.type]).toEqual(["合并.pdf", "application/pdf"]);
    const bytes = await merged.bytes();
    sound(bytes);
    expect(pageTexts(bytes, 3)).toEqual(["B1", "A1", "A2"]);
  });

  it.each([
    ["a file past 50 MiB", async () => [fileOf(new Uint8Array(52428801), "big.pdf")], "「big.pdf」超过 50MB"],
    ["a file that is no PDF", async () => [await pdfFile("ok.pdf", 1), fileOf("hello", "x.pdf")], /^x\.pdf：.+/],
    ["an encrypted file", async () => [fileOf(encrypted(await makePdf(1)), "locked.pdf")], "locked.pdf：暂不支持加密 PDF"],
    ["more than 10 files", async () => Array.from({ length: 11 }, (_, i) => fileOf("", `${i}.pdf`)), "最多 10 个文件"],
  ])("adds nothing of a choice with %s", async (_what, files, message) => {
    renderTool(PdfMergeTool);
    await chooseFiles(await files());
    await waitFor(() => expect(errorLine()).toMatch(message));
    expect(screen.queryByRole("list", { name: "PDF 列表" })).toBeNull();
  });
});

describe("pdf-split", () => {
  it.each([
    ["ranges", "1-3,5", "pdf-split.zip", ["pages-1-3.pdf", "page-5.pdf"], "已导出 zip：2 个文件，共 4 页"],
    ["ranges", "1,1", "pdf-split.zip", ["page-1.pdf", "page-1 (2).pdf"], "已导出 zip：2 个文件，共 2 页"],
    ["everyN", "4", "pdf-split.zip", ["pages-1-4.pdf", "pages-5-8.pdf", "pages-9-10.pdf"], "已导出 zip：3 个文件，共 10 页"],
    ["ranges", "2-4 9", "pages-2-9.pdf", null, "已导出 1 个文件，共 4 页"],
  ])("splits 10 pages by %s %j", async (mode, value, fileName, inside, note) => {
    renderTool(PdfSplitTool);
    expect(screen.getByRole("button", { name: "拆分并下载" })).toBeDisabled();
    await chooseFiles(await pdfFile("ten.pdf", 10));
    await screen.findByRole("button", { name: "ten.pdf（10 页）" });
    if (mode === "everyN") {
      fireEvent.click(screen.getByRole("button", { name: "每 N 页" }));
      type("每 N 页", value);
    } else type("页面范围", value);
    await click("拆分并下载");
    await screen.findByText(note);
    const out = await downloaded();
    expect(out.name).toBe(fileName);
    if (!inside) {
      const bytes = await out.bytes();
      sound(bytes);
      expect(pageTexts(bytes, 4)).toEqual(["Page 2", "Page 3", "Page 4", "Page 9"]);
      return;
    }
    const zip = await JSZip.loadAsync(await out.bytes());
    expect(Object.keys(zip.files)).toEqual(inside);
    for (const name of inside) sound(await zip.file(name)!.async("uint8array"));
  });

  it("names the token the range grammar refuses", async () => {
    renderTool(PdfSplitTool);
    await chooseFiles(await pdfFile("ten.pdf", 10));
    await screen.findByRole("button", { name: "ten.pdf（10 页）" });
    type("页面范围", "1-3,12");
    await click("拆分并下载");
    expect(errorLine()).toBe("页码超出范围（共 10 页）：12");
    expect(saved).toEqual([]);
  });
});

describe("pdf-rotate", () => {
  it("adds the angle to the chosen pages, reorders them and keeps a page's own rotation", async () => {
    renderTool(PdfRotateTool);
    await chooseFiles(await pdfFile("r.pdf", [{ text: "one" }, { text: "two", rotation: 90 }, { text: "three" }]));
    await screen.findByRole("button", { name: "r.pdf（3 页）" });
    type("页面范围", "2");
    fireEvent.change(screen.getByLabelText("角度"), { target: { value: "270" } });
    await click("应用到范围");
    await click("应用到范围");
    const lines = () => within(screen.getByRole("list", { name: "页面列表" })).getAllByRole("listitem").map((li) => li.textContent?.replace(/上移|下移/g, ""));
    expect(lines()).toEqual(["第 1 页 · 旋转 0°", "第 2 页 · 旋转 180°", "第 3 页 · 旋转 0°"]);
    fireEvent.click(screen.getAllByRole("button", { name: "上移" })[2]);
    expect(lines()[1]).toBe("第 3 页 · 旋转 0°");

    await click("导出 PDF");
    await screen.findByText("已导出，共 3 页");
    const out = await downloaded();
    expect(out.name).toBe("旋转排序.pdf");
    const bytes = await out.bytes();
    sound(bytes);
    const info = pdfinfo(bytes, 3);
    expect([1, 2, 3].map((n) => info[`Page ${n} rot`])).toEqual(["0", "0", "270"]);
    expect(pageTexts(bytes, 3).map((t) => t.replace(/\s+/g, ""))).toEqual(["one", "three", expect.stringMatching(/t.*w.*o/)]);
  });
});

describe("pdf-watermark", () => {
  it("checks the colour, then stamps the text on the chosen pages only", async () => {
    renderTool(PdfWatermarkTool);
    expect(screen.getByRole("button", { name: "加水印并下载" })).toBeDisabled();
    await chooseFiles(await pdfFile("w.pdf", 3));
    await screen.findByRole("button", { name: "w.pdf（3 页）" });
    type("颜色", "#12345");
    await click("加水印并下载");
    expect(errorLine()).toBe("颜色格式应为 #RRGGBB");
    type("颜色", "");
    type("文字", "  DRAFT ");
    type("旋转角", "0");
    type("页面范围（空=全部）", "2-3");
    await click("加水印并下载");
    await screen.findByText("已导出，共 3 页");
    expect(errorLine()).toBe("");
    const out = await downloaded();
    expect(out.name).toBe("加水印.pdf");
    const bytes = await out.bytes();
    sound(bytes);
    expect(pageTexts(bytes, 3).map((t) => t.includes("DRAFT"))).toEqual([false, true, true]);
  });
});

describe("pdf-page-numbers", () => {
  it("asks for a file, refuses a negative start, and numbers 3 pages 5/3 to 7/3", async () => {
    renderTool(PdfPageNumbersTool);
    await click("加页码并导出");
    expect(errorLine()).toBe("请先选择 PDF");
    await chooseFiles(await pdfFile("n.pdf", 3));
    await screen.findByRole("button", { name: "n.pdf（3 页）" });
    type("起始页码", "-1");
    await click("加页码并导出");
    expect(errorLine()).toBe("起始页码须为非负整数");
    type("起始页码", "5");
    fireEvent.change(screen.getByLabelText("格式"), { target: { value: "n/N" } });
    await click("加页码并导出");
    await screen.findByText("已导出，共 3 页");
    const out = await downloaded();
    expect(out.name).toBe("page-numbers.pdf");
    const bytes = await out.bytes();
    sound(bytes);
    expect(pageTexts(bytes, 3).map((t) => t.split(/\s+/).pop())).toEqual(["5/3", "6/3", "7/3"]);
  });
});

describe("pdf-metadata", () => {
  it("shows the fields, writes the edited ones into a copy that becomes the current document", async () => {
    renderTool(PdfMetadataTool);
    await click("导出新 PDF");
    expect(errorLine()).toBe("请先选择 PDF");
    const original = await pdfFile("m.pdf", 2, { title: "旧标题", author: "张三" });
    await chooseFiles(original);
    await screen.findByRole("button", { name: `m.pdf（2 页 · ${(original.size / 1024).toFixed(1)} KB）` });
    expect(screen.getByLabelText("Title")).toHaveValue("旧标题");
    expect(screen.getByLabelText("Author")).toHaveValue("张三");
    type("Title", "新标题");
    type("Keywords", "甲，乙, ,丙");
    await click("导出新 PDF");
    await screen.findByText("已导出，页数 2（未改页面内容）");
    const out = await downloaded();
    expect(out.name).toBe("metadata.pdf");
    const bytes = await out.bytes();
    sound(bytes);
    const info = pdfinfo(bytes);
    expect([info.Title, info.Author, info.Keywords, info.Pages]).toEqual(["新标题", "张三", "甲 乙 丙", "2"]);
    expect(screen.getByRole("button", { name: /^m\.pdf（2 页 · / })).toHaveTextContent(`${(bytes.length / 1024).toFixed(1)} KB`);
  });
});

describe("pdf-to-text", () => {
  it("extracts the chosen pages' text, copies it and saves it as .txt", async () => {
    renderTool(PdfToTextTool);
    await click("提取文本");
    expect(errorLine()).toBe("请先选择 PDF");
    await chooseFiles(await pdfFile("t.pdf", [{ text: "First page" }, { text: "Second page" }, { text: "Third" }]));
    await screen.findByRole("button", { name: "t.pdf" });
    type("页面范围", "3,1");
    await click("提取文本");
    await screen.findByText("已提取 2 / 3 页");
    const text = "--- 第 3 页 ---\nThird\n\n--- 第 1 页 ---\nFirst page";
    expect(screen.getByLabelText("提取结果")).toHaveValue(text);
    await click("复制");
    expect(clipboard.written).toEqual([text]);
    await click("下载 .txt");
    const out = await downloaded();
    expect([out.name, out.blob.type, await out.blob.text()]).toEqual(["pdf-text.txt", "text/plain;charset=utf-8", text]);
  });

  it("notes a document without a text layer and refuses an encrypted one, clearing the result", async () => {
    renderTool(PdfToTextTool);
    await chooseFiles(await pdfFile("scan.pdf", [{}, {}]));
    await screen.findByRole("button", { name: "scan.pdf" });
    await click("提取文本");
    await screen.findByText("该 PDF 可能是扫描件（未检测到文字层）");
    await chooseFiles(fileOf(encrypted(await makePdf(1)), "locked.pdf"));
    await screen.findByRole("button", { name: "locked.pdf" });
    await click("提取文本");
    await waitFor(() => expect(errorLine()).toBe("暂不支持加密 PDF"));
    expect(screen.getByLabelText("提取结果")).toHaveValue("");
  });
});

describe("pdf-to-image", () => {
  it("renders the chosen pages at the scale, packs them and shows previews, releasing the old ones", async () => {
    renderTool(PdfToImageTool);
    await chooseFiles(await pdfFile("i.pdf", 3));
    await screen.findByRole("button", { name: "i.pdf" });
    type("页面范围", "2-3");
    fireEvent.change(screen.getByLabelText("格式"), { target: { value: "jpeg" } });
    await click("转换并打包 ZIP");
    await screen.findByText("共 3 页，导出 2 张（示例尺寸 1190×1683）");
    expect(painted.calls).toEqual([
      { width: 1190, height: 1683, format: "jpeg" },
      { width: 1190, height: 1683, format: "jpeg" },
    ]);
    const out = await downloaded();
    expect([out.name, out.blob.type]).toEqual(["pdf-images.zip", "application/zip"]);
    const zip = await JSZip.loadAsync(await out.bytes());
    expect(Object.keys(zip.files)).toEqual(["page-2.jpg", "page-3.jpg"]);
    expect(screen.getByText("第 2 页 · 1190×1683")).toBeInTheDocument();
    expect(live.size).toBe(2);

    fireEvent.change(screen.getByLabelText("缩放"), { target: { value: "dpi96" } });
    type("页面范围", "1");
    await click("转换并打包 ZIP");
    await screen.findByText("共 3 页，导出 1 张（示例尺寸 793×1122）");
    expect(live.size).toBe(1);
    type("页面范围", "0-2");
    await click("转换并打包 ZIP");
    expect(errorLine()).toBe("非法范围：0-2");
    expect(live.size).toBe(0);
  });
});

describe("pdf-reader", () => {
  it("pages and zooms through the document, one render at a time, and exports the current page", async () => {
    renderTool(PdfReaderTool);
    expect(screen.getByText("—")).toBeInTheDocument();
    await chooseFiles(await pdfFile("r.pdf", 3));
    await screen.findByRole("button", { name: "r.pdf（3 页）" });
    expect(screen.getByText("/ 3")).toBeInTheDocument();
    await screen.findByRole("img", { name: "第 1 页" });
    expect(painted.calls.at(-1)).toEqual({ width: 595, height: 841, format: "png" });
    expect(screen.getByRole("button", { name: "上一页" })).toBeDisabled();

    await click("下一页");
    await screen.findByRole("img", { name: "第 2 页" });
    type("页码", "9");
    await screen.findByRole("img", { name: "第 3 页" });
    expect(screen.getByRole("button", { name: "下一页" })).toBeDisabled();
    fireEvent.change(screen.getByLabelText("缩放"), { target: { value: "200" } });
    await waitFor(() => expect(painted.calls.at(-1)).toEqual({ width: 1190, height: 1683, format: "png" }));
    expect(screen.getByText("200%")).toBeInTheDocument();
    await waitFor(() => expect(live.size).toBe(1));

    await click("导出当前页 PNG");
    const out = await downloaded();
    expect([out.name, out.blob.type]).toEqual(["page-3.png", "image/png"]);
  });
});
