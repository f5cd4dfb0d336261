// The document and archive tools' screens: Markdown converters, the pictures-to-PDF writer (over a
// stand-in for the canvas step; the real one runs in Chromium) and the two ZIP tools.
import { act, fireEvent, screen, waitFor, within } from "@testing-library/react";
import JSZip from "jszip";
import CsvMdTool from "@/tools/docs/CsvMdTool";
import HtmlMdTool from "@/tools/docs/HtmlMdTool";
import ImagePdfTool from "@/tools/docs/ImagePdfTool";
import TableMarkdownTool from "@/tools/docs/TableMarkdownTool";
import ZipPreviewTool from "@/tools/docs/ZipPreviewTool";
import ZipTool from "@/tools/docs/ZipTool";
import { installFakeClipboard, removeFakeClipboard, type FakeClipboard } from "../fakeClipboard";
import { chooseFiles, click, errorLine, fileOf, recordDownloads, renderTool, type, type Saved } from "../fileScreens";
import { pdfimagesList, pdfinfo, qpdfCheck } from "../pdfReaders";

// The canvas step: a picture's size comes from its name ("x-8x6.png"; "broken" never decodes) and
// every picture re-encodes to the 8 × 6 JPEG fixture.
const canvas = vi.hoisted(() => ({ qualities: [] as number[] }));
vi.mock("@/tools/docs/pictureCanvas", async () => {
  const { fixture: read } = await import("../../fixtures");
  const sizeOf = (name: string) => {
    const m = /(\d+)x(\d+)/.exec(name);
    return name.includes("broken") || !m ? null : { width: Number(m[1]), height: Number(m[2]) };
  };
  return {
    readPictureSize: async (file: File) => sizeOf(file.name),
    pictureToJpeg: async (_file: File, quality: number) => {
      canvas.qualities.push(quality);
      return { jpeg: read("tiny-8x6.jpg"), width: 8, height: 6 };
    },
  };
});

let clipboard: FakeClipboard;
let saved: Saved[];
let live: Set<string>;
beforeEach(() => {
  clipboard = installFakeClipboard();
  ({ saved, live } = recordDownloads());
  canvas.qualities = [];
});
afterEach(() => {
  removeFakeClipboard();
  vi.restoreAllMocks();
});

const result = (name = "Markdown") => screen.getByLabelText(name).textContent;

describe("table-markdown", () => {
  it("starts from its sample, follows the text live and copies the table; no prefill is taken", async () => {
    renderTool(TableMarkdownTool, "a,b");
    expect(result()).toBe("| 名称 | 链接 |\n| --- | --- |\n| Vantu | https://example.com |");
    type("表格文本", "a,b\n1");
    expect(result()).toBe("| a | b |\n| --- | --- |\n| 1 |  |");
    await click("复制 Markdown");
    expect(clipboard.written).toEqual(["| a | b |\n| --- | --- |\n| 1 |  |"]);
    expect(screen.getByText("已复制")).toBeInTheDocument();
  });
});

describe("html-md", () => {
  it("converts the prefill on 转换, copies it and empties everything on 清空", async () => {
    renderTool(HtmlMdTool, "<ul><li>a</li></ul>");
    expect(screen.getByRole("button", { name: "复制" })).toBeDisabled();
    await click("转换");
    await waitFor(() => expect(result()).toBe("- a"));
    await click("复制");
    expect(clipboard.written).toEqual(["- a"]);
    expect(screen.getByText("已复制")).toBeInTheDocument();
    await click("清空");
    expect(screen.getByLabelText("HTML")).toHaveValue("");
    expect(result()).toBe("");
    expect(screen.queryByText("已复制")).toBeNull();
  });

  it("loads the sample and the clipboard text, and says when the clipboard cannot be read", async () => {
    renderTool(HtmlMdTool);
    await click("示例");
    expect((screen.getByLabelText("HTML") as HTMLTextAreaElement).value).toMatch(/^<h1>标题<\/h1>/);
    await click("从剪贴板");
    await act(async () => clipboard.reads.shift()!.resolve("<p>剪贴板</p>"));
    expect(screen.getByLabelText("HTML")).toHaveValue("<p>剪贴板</p>");
    await click("从剪贴板");
    await act(async () => clipboard.reads.shift()!.resolve(""));
    expect(screen.getByLabelText("HTML")).toHaveValue("<p>剪贴板</p>");
    await click("从剪贴板");
    await act(async () => clipboard.reads.shift()!.reject(new Error("denied")));
    expect(errorLine()).toBe("无法读取剪贴板");
    await click("转换");
    await waitFor(() => expect(result()).toBe("剪贴板"));
    expect(errorLine()).toBe("");
  });
});

describe("csv-md", () => {
  it("follows the text, the header switch and the alignment live", async () => {
    renderTool(CsvMdTool, 'x|y,"a\nb"\n1,2');
    await waitFor(() => expect(result()).toBe("| x\\|y | a<br>b |\n| --- | --- |\n| 1 | 2 |"));
    fireEvent.click(screen.getByLabelText("首行为表头"));
    fireEvent.change(screen.getByLabelText("对齐"), { target: { value: "right" } });
    await waitFor(() => expect(result()).toBe("| 列1 | 列2 |\n| ---: | ---: |\n| x\\|y | a<br>b |\n| 1 | 2 |"));
    await click("复制");
    expect(clipboard.written).toHaveLength(1);
  });

  it("asks for CSV when the box is blank, takes a chosen .csv file and the sample", async () => {
    renderTool(CsvMdTool);
    await waitFor(() => expect(errorLine()).toBe("请粘贴 CSV"));
    expect(screen.getByRole("button", { name: "复制" })).toBeDisabled();
    await chooseFiles(fileOf("名称,分数\n甲,1\n", "scores.csv", "text/csv"));
    await waitFor(() => expect(result()).toBe("| 名称 | 分数 |\n| --- | --- |\n| 甲 | 1 |"));
    expect(errorLine()).toBe("");
    await click("示例");
    await waitFor(() => expect(result()).toBe("| name | score |\n| --- | --- |\n| Alice | 95 |\n| Bob | 88 |"));
    type("CSV", 'a,"b');
    await waitFor(() => expect(errorLine()).toBe("Quoted field unterminated"));
    expect(screen.queryByLabelText("Markdown")).toBeNull();
  });
});

describe("image-pdf", () => {
  const picture = (name: string, type = "image/png", size = 1200) => fileOf(new Uint8Array(size), name, type);
  const names = () => within(screen.getByRole("list", { name: "图片列表" })).getAllByRole("listitem").map((li) => li.textContent);

  it("skips unsuitable pictures keeping the last message, and refuses a choice past 50", async () => {
    renderTool(ImagePdfTool);
    await chooseFiles([picture("a-8x6.png"), picture("b.gif", "image/gif"), picture("broken.png"), picture("c-4x2.webp", "image/webp", 2048)]);
    expect(errorLine()).toBe("无法读取「broken.png」");
    expect(names()).toEqual([expect.stringContaining("a-8x6.png8×6 · 1.2 KB"), expect.stringContaining("c-4x2.webp4×2 · 2.0 KB")]);

    await chooseFiles([picture("big-8x6.png", "image/png", 20971521)]);
    expect(errorLine()).toBe("「big-8x6.png」超过 20MB");
    await chooseFiles(Array.from({ length: 49 }, (_, i) => picture(`p${i}-8x6.png`)));
    expect(errorLine()).toBe("最多 50 张图片");
    expect(names()).toHaveLength(2);
  });

  it("orders, removes and writes the pictures into a PDF that the PDF readers accept", async () => {
    renderTool(ImagePdfTool);
    await click("生成 PDF 并下载");
    expect(errorLine()).toBe("请先添加图片");
    await chooseFiles([picture("a-8x6.png"), picture("b-8x6.png"), picture("c-8x6.png")]);
    const [first] = screen.getAllByRole("button", { name: "上移" });
    expect(first).toBeDisabled();
    fireEvent.click(screen.getAllByRole("button", { name: "下移" })[0]);
    fireEvent.click(screen.getAllByRole("button", { name: "删除" })[2]);
    expect(names().map((n) => n?.slice(0, 9))).toEqual(["b-8x6.png", "a-8x6.png"]);
    expect(live.size).toBe(2);

    fireEvent.change(screen.getByLabelText("页面尺寸"), { target: { value: "fit" } });
    fireEvent.change(screen.getByLabelText("页边距"), { target: { value: "24" } });
    await click("生成 PDF 并下载");
    await screen.findByText("已生成并下载（不上传，PDF 在本机生成）");
    expect(canvas.qualities).toEqual([0.85, 0.85]);
    expect(saved.map((s) => [s.name, s.blob.type])).toEqual([["images.pdf", "application/pdf"]]);

    const pdf = await saved[0].bytes();
    expect(qpdfCheck(pdf).status).toBe(0);
    const info = pdfinfo(pdf, 2);
    expect(info.Pages).toBe("2");
    expect(info["Page 1 size"]).toMatch(/^56 x 54 pts/);
    expect(pdfimagesList(pdf)).toEqual([
      { page: 1, width: 8, height: 6, enc: "jpeg" },
      { page: 2, width: 8, height: 6, enc: "jpeg" },
    ]);
  });
});

const archive = async (files: Record<string, string | null>) => {
  const zip = new JSZip();
  for (const [name, data] of Object.entries(files)) {
    if (data === null) zip.folder(name);
    else zip.file(name, data, { date: new Date(2024, 0, 15, 9, 30) });
  }
  return zip.generateAsync({ type: "uint8array" });
};

describe("zip", () => {
  it("packs chosen files behind a 下载 ZIP link and lists an archive's paths instead", async () => {
    renderTool(ZipTool);
    await chooseFiles([fileOf("你好", "a.txt"), fileOf("b", "b.csv")], 0);
    const link = await screen.findByRole("link", { name: "下载 ZIP" });
    expect(link).toHaveAttribute("download", "vantu.zip");
    expect(screen.getByRole("list", { name: "文件列表" })).toHaveTextContent("a.txtb.csv");

    await chooseFiles(fileOf(await archive({ "d/": null, "d/x.txt": "x", "b.txt": "b" }), "in.zip"), 1);
    await waitFor(() => expect(screen.queryByRole("link", { name: "下载 ZIP" })).toBeNull());
    expect(within(screen.getByRole("list", { name: "文件列表" })).getAllByRole("listitem").map((li) => li.textContent)).toEqual([
      "d/",
      "d/x.txt",
      "b.txt",
    ]);
    expect(live.size).toBe(0);

    await chooseFiles(fileOf("not a zip", "bad.zip"), 1);
    expect(errorLine()).toBe("");
    expect(screen.getByRole("list", { name: "文件列表" })).toHaveTextContent("d/x.txt");
    await chooseFiles(fileOf(new Uint8Array(20971521), "huge.zip"), 1);
    expect(errorLine()).toBe("「huge.zip」超过 20MB");
  });
});

describe("zip-preview", () => {
  it.each([
    ["a.txt", "hello", "请选择 .zip 文件"],
    ["a.zip", "hello", "不是有效的 ZIP 文件"],
    ["a.bin", "PK\u0003\u0004 broken", "ZIP 解析失败（可能已损坏）"],
  ])("refuses %s holding %j with %s", async (name, data, message) => {
    renderTool(ZipPreviewTool);
    await chooseFiles(fileOf(data, name));
    await waitFor(() => expect(errorLine()).toBe(message));
    expect(screen.getByRole("button", { name: "点击或拖入 .zip（仅本地预览，不上传）" })).toBeInTheDocument();
  });

  it("lists the entries, extracts the ticked files in tick order and clears itself on a failure", async () => {
    renderTool(ZipPreviewTool);
    await chooseFiles(fileOf(await archive({ "docs/": null, "docs/b.txt": "bb", "a.txt": "a" }), "pack.zip"));
    await screen.findByRole("button", { name: "pack.zip（2 个文件 · 3 B）" });
    const list = screen.getByRole("list", { name: "压缩包内容" });
    expect(within(list).getAllByRole("listitem").map((li) => li.textContent)).toEqual([
      expect.stringMatching(/^a\.txt · 1 B · .+/),
      "docs/",
      expect.stringMatching(/^docs\/b\.txt · 2 B · .+/),
    ]);
    expect(within(list).getAllByRole("checkbox")).toHaveLength(2);
    expect(screen.getByRole("button", { name: "解压选中" })).toBeDisabled();

    fireEvent.click(screen.getByLabelText(/^docs\/b\.txt/));
    fireEvent.click(screen.getByLabelText(/^a\.txt/));
    await click("解压选中");
    await screen.findByText("已导出 2 个文件");
    expect(saved.map((s) => [s.name, s.blob.type])).toEqual([
      ["b.txt", "application/octet-stream"],
      ["a.txt", "application/octet-stream"],
    ]);
    expect(new TextDecoder().decode(await saved[0].bytes())).toBe("bb");

    await click("全选");
    expect(within(list).getAllByRole("checkbox").every((box) => (box as HTMLInputElement).checked)).toBe(true);

    await chooseFiles(fileOf("plain", "notes.txt"));
    await waitFor(() => expect(errorLine()).toBe("请选择 .zip 文件"));
    expect(screen.queryByRole("list", { name: "压缩包内容" })).toBeNull();
  });
});
