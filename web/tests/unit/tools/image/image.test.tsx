// The single-picture tools' screens, over a fake picture engine (see fakePictures.ts); the real
// drawing is checked in Chromium by tests/browser/images.browser.mjs.
import { fireEvent, screen, waitFor } from "@testing-library/react";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import ImageBase64Tool from "@/tools/image/ImageBase64Tool";
import ImageCompressTool from "@/tools/image/ImageCompressTool";
import ImageConvertTool from "@/tools/image/ImageConvertTool";
import ImageCropTool from "@/tools/image/ImageCropTool";
import ImageExifTool from "@/tools/image/ImageExifTool";
import ImageRotateTool from "@/tools/image/ImageRotateTool";
import ImageSizeTool from "@/tools/image/ImageSizeTool";
import ImageWatermarkTool from "@/tools/image/ImageWatermarkTool";
import { fixture } from "../../fixtures";
import { installFakeClipboard, removeFakeClipboard } from "../fakeClipboard";
import { chooseFiles, engine, pictureFile, usePictureEngine } from "../fakePictures";
import { clickAndSettle, renderTool, type } from "../screenTesting";

vi.mock("@/tools/image/canvas", async (original) => (await import("../fakePictures")).fakeCanvasModule(await original()));

const saved = usePictureEngine();

const slider = (label: string, value: number) => type(label, String(value));

describe("compress, convert and crop", () => {
  it.each([
    [ImageCropTool, "缩放 100%", 50, "下载结果 15 KB"], // the centred 300 × 300 drawn at 150 × 150, quality 0.7
    [ImageCompressTool, "质量 70%", 0.3, "下载结果 35 KB"], // 400 × 300 at quality 0.3
  ])("processes a chosen file with the control's value of that moment", async (Tool, label, value, link) => {
    renderTool(Tool);
    slider(label, value);
    await chooseFiles(pictureFile("400x300.png"));
    expect(await screen.findByRole("link", { name: link })).toHaveAttribute("download", "");
    expect(screen.getByRole("img", { name: "处理结果" })).toHaveAttribute("src", screen.getByRole("link").getAttribute("href"));
    fireEvent.change(screen.getByRole("slider"), { target: { value: String(label.startsWith("质量") ? 0.95 : 100) } });
    expect(screen.getByRole("link")).toHaveTextContent(link);
  });

  it("says when the engine cannot write the chosen format instead of saving PNG under its name", async () => {
    engine.writes.delete("image/webp");
    renderTool(ImageConvertTool);
    fireEvent.click(screen.getByRole("button", { name: "WebP" }));
    await chooseFiles(pictureFile("400x300.png"));
    expect(await screen.findByRole("alert")).toHaveTextContent("当前环境无法导出 WebP 格式，请改选 JPEG 或 PNG");
    expect(screen.queryByRole("link")).toBeNull();
    fireEvent.click(screen.getByRole("button", { name: "PNG" }));
    await chooseFiles(pictureFile("400x300.png"));
    expect(await screen.findByRole("link", { name: /^下载结果/ })).toBeInTheDocument();
    expect(screen.queryByRole("alert")).toBeNull();
  });

  it("reports a file it cannot decode", async () => {
    renderTool(ImageCompressTool);
    await chooseFiles(pictureFile("notes.txt", "text/plain"));
    expect(await screen.findByRole("alert")).toHaveTextContent("图片无法读取");
  });
});

describe("image-rotate", () => {
  it("enables the operations with a picture and follows them in the output size", async () => {
    renderTool(ImageRotateTool);
    expect(screen.getByRole("button", { name: "右转 90°" })).toBeDisabled();
    expect(screen.getByRole("button", { name: "重置" })).toBeDisabled();
    await clickAndSettle("下载 PNG");
    expect(screen.getByRole("alert")).toHaveTextContent("请先选择图片");

    await chooseFiles(pictureFile("anim.gif", "image/gif"));
    expect(screen.getByRole("alert")).toHaveTextContent("请选择 PNG / JPEG / WebP 图片");
    await chooseFiles(pictureFile("400x300.png"));
    expect(screen.getByText("原图 400×300")).toBeInTheDocument();
    expect(screen.queryByRole("alert")).toBeNull();
    for (const name of ["右转 90°", "右转 90°", "水平翻转"]) await clickAndSettle(name);
    expect(screen.getByText("输出 400×300")).toBeInTheDocument();
    await clickAndSettle("左转 90°");
    expect(screen.getByText("输出 300×400")).toBeInTheDocument();
    expect(await screen.findByRole("img", { name: "旋转预览" })).toBeInTheDocument();

    await clickAndSettle("下载 JPEG");
    await clickAndSettle("下载 PNG");
    expect(saved.map((s) => [s.name, s.blob.type])).toEqual([
      ["rotate.jpg", "image/jpeg"],
      ["rotate.png", "image/png"],
    ]);
    await chooseFiles(pictureFile("200x100.webp", "image/webp"));
    expect(screen.getByText("输出 200×100")).toBeInTheDocument();
  });

  it("warns above 20 megapixels and carries on", async () => {
    renderTool(ImageRotateTool);
    await chooseFiles(pictureFile("5000x4001.jpg", "image/jpeg"));
    expect(screen.getByRole("alert")).toHaveTextContent("图片约 20.0MP，超过 20MP，处理可能较慢");
    await clickAndSettle("180°");
    expect(screen.getByText("输出 5000×4001")).toBeInTheDocument();
  });

  it("is left without a picture when one cannot be decoded, and releases what it held", async () => {
    const { unmount } = renderTool(ImageRotateTool);
    await chooseFiles(pictureFile("400x300.png"));
    await chooseFiles(pictureFile("broken.png"));
    expect(screen.getByRole("alert")).toHaveTextContent("图片无法读取");
    expect(screen.getByText("点击或拖入 PNG / JPEG / WebP")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "左转 90°" })).toBeDisabled();
    expect(engine.released).toHaveLength(1);
    await chooseFiles(pictureFile("10x10.png"));
    unmount();
    expect(engine.released).toHaveLength(2);
  });
});

describe("image-watermark", () => {
  it("takes any image type, refuses other files and asks for a text", async () => {
    renderTool(ImageWatermarkTool);
    await chooseFiles(pictureFile("a.txt", "text/plain"));
    expect(screen.getByRole("alert")).toHaveTextContent("请选择图片文件");
    await chooseFiles(pictureFile("300x200.bmp", "image/bmp"));
    expect(screen.getByText("原图 300×200")).toBeInTheDocument();
    expect(await screen.findByRole("img", { name: "水印预览" })).toBeInTheDocument();

    fireEvent.change(screen.getByLabelText("水印文字"), { target: { value: "   " } });
    expect(await screen.findByRole("alert")).toHaveTextContent("请输入水印文字");
    await waitFor(() => expect(screen.queryByRole("img", { name: "水印预览" })).toBeNull());
    await clickAndSettle("下载 PNG");
    expect(saved).toEqual([]);

    fireEvent.change(screen.getByLabelText("水印文字"), { target: { value: "Vantu" } });
    slider("字号 4%", 1);
    expect(screen.getByText("字号 1%")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "右下" })).toHaveAttribute("aria-pressed", "true");
    fireEvent.click(screen.getByRole("button", { name: "正中" }));
    expect(screen.getByRole("button", { name: "正中" })).toHaveAttribute("aria-pressed", "true");
    await clickAndSettle("下载 JPEG");
    expect(saved.map((s) => [s.name, s.blob.type])).toEqual([["watermark.jpg", "image/jpeg"]]);
    expect(screen.queryByRole("alert")).toBeNull();
  });
});

describe("image-exif", () => {
  /** The fixture JPEG with a camera and a place written into it by exiftool. */
  function taggedPhoto(): Uint8Array<ArrayBuffer> {
    const dir = mkdtempSync(join(tmpdir(), "vantu-exif-screen-"));
    try {
      const file = join(dir, "photo.jpg");
      writeFileSync(file, fixture("tiny-8x6.jpg"));
      execFileSync("exiftool", ["-q", "-overwrite_original", "-Make=Vantu Optics", "-GPSLatitude=31.21", "-GPSLatitudeRef=N", "-GPSLongitude=121.48", "-GPSLongitudeRef=E", file]);
      return new Uint8Array(readFileSync(file));
    } finally {
      rmSync(dir, { recursive: true, force: true });
    }
  }

  it("shows the rows, saves a stripped copy under the file's name and forgets everything on 清空", async () => {
    renderTool(ImageExifTool);
    expect(screen.getByRole("button", { name: "清除 EXIF 并下载" })).toBeDisabled();
    await chooseFiles(new File([taggedPhoto()], "IMG_7.JPG", { type: "image/jpeg" }));
    expect(screen.getByText("IMG_7.JPG")).toBeInTheDocument();
    expect(await screen.findByText("Vantu Optics")).toBeInTheDocument();
    expect(screen.getByText("31.210000, 121.480000")).toBeInTheDocument();
    expect(screen.queryByText("解析中…")).toBeNull();

    await clickAndSettle("清除 EXIF 并下载");
    expect(saved.map((s) => [s.name, s.blob.type])).toEqual([["IMG_7-no-exif.jpg", "image/jpeg"]]);
    const bytes = new Uint8Array(await saved[0].blob.arrayBuffer());
    expect(Buffer.from(bytes).includes(Buffer.from("Vantu Optics"))).toBe(false);
    expect(screen.getByText("GPS 等隐私信息已移除")).toHaveClass("text-[var(--vantu-primary)]");

    await clickAndSettle("清空");
    expect(screen.getByText("点击或拖入 JPEG")).toBeInTheDocument();
    expect(screen.queryByText("Vantu Optics")).toBeNull();
    expect(screen.queryByText("GPS 等隐私信息已移除")).toBeNull();
    expect(screen.getByRole("button", { name: "清除 EXIF 并下载" })).toBeDisabled();
  });

  it("refuses a PNG named .jpg and says when a JPEG has nothing to show", async () => {
    renderTool(ImageExifTool);
    await chooseFiles(new File([fixture("icon-16.png")], "fake.jpg", { type: "image/jpeg" }));
    expect(await screen.findByRole("alert")).toHaveTextContent("该格式不含 EXIF，仅支持 JPEG");
    expect(screen.getByRole("button", { name: "清除 EXIF 并下载" })).toBeDisabled();
    await chooseFiles(new File([fixture("tiny-8x6.jpg")], "plain.jpg", { type: "image/jpeg" }));
    expect(await screen.findByText("未检测到可展示的 EXIF 字段")).toBeInTheDocument();
    expect(screen.queryByRole("alert")).toBeNull();
    expect(screen.getByRole("button", { name: "清除 EXIF 并下载" })).toBeEnabled();
  });
});

describe("image-base64", () => {
  afterEach(removeFakeClipboard);

  it("reads a picture as raw Base64 or a data URL and copies it, the status in the primary colour", async () => {
    const clipboard = installFakeClipboard();
    renderTool(ImageBase64Tool);
    await chooseFiles(pictureFile("notes.txt", "text/plain"));
    expect(screen.getByRole("alert")).toHaveTextContent("请选择图片文件");
    const png = fixture("icon-16.png");
    const raw = Buffer.from(png).toString("base64");
    await chooseFiles(new File([png], "icon.png", { type: "image/png" }));
    expect(await screen.findByText(`原图 0 KB · Base64 长度 ${raw.length} · image/png`)).toBeInTheDocument();
    expect(screen.getByRole("status", { name: "Base64" })).toHaveTextContent(raw);
    fireEvent.click(screen.getByRole("button", { name: "DataURL" }));
    expect(screen.getByRole("status", { name: "Base64" })).toHaveTextContent(`data:image/png;base64,${raw}`);
    await clickAndSettle("复制");
    expect(clipboard.written).toEqual([`data:image/png;base64,${raw}`]);
    expect(screen.getByText("已复制")).toHaveClass("text-[var(--vantu-primary)]");
  });

  it("starts decoding a prefill, previews valid Base64 and saves it by type", async () => {
    renderTool(ImageBase64Tool, "abc");
    expect(screen.getByRole("button", { name: "Base64 → 图片" })).toHaveAttribute("aria-pressed", "true");
    const box = screen.getByRole("textbox", { name: "Base64" });
    expect(box).toHaveValue("abc");
    await clickAndSettle("解析预览");
    expect(screen.getByRole("alert")).toHaveTextContent("Base64 内容无效");
    expect(screen.getByRole("button", { name: "下载图片" })).toBeDisabled();

    fireEvent.change(box, { target: { value: "data:image/jpeg;base64,/9j/\n4AAQ" } });
    await clickAndSettle("解析预览");
    expect(screen.queryByRole("alert")).toBeNull();
    expect(screen.getByRole("img", { name: "解码预览" })).toBeInTheDocument();
    await clickAndSettle("下载图片");
    expect(saved.map((s) => [s.name, s.blob.type, s.blob.size])).toEqual([["from-base64.jpg", "image/jpeg", 6]]);

    fireEvent.change(box, { target: { value: "data:image/png,abcd" } });
    await clickAndSettle("解析预览");
    expect(screen.getByRole("alert")).toHaveTextContent("仅支持 base64 形式的 DataURL");
    expect(screen.queryByRole("img", { name: "解码预览" })).toBeNull();
    fireEvent.click(screen.getByRole("button", { name: "图片 → Base64" }));
    expect(screen.queryByRole("alert")).toBeNull();
  });
});

describe("image-size", () => {
  it("warns below 10 KB, refuses large files, and compresses to a result it can save", async () => {
    renderTool(ImageSizeTool);
    await clickAndSettle("下载");
    expect(screen.getByRole("alert")).toHaveTextContent("请先压缩");
    await chooseFiles(pictureFile("400x300.png", "image/png", 20971521));
    expect(screen.getByRole("alert")).toHaveTextContent("单张图片不能超过 20MB");
    await chooseFiles(pictureFile("400x300.png", "image/png", 51200));
    expect(screen.getByText("原图 400×300 · 50.0 KB")).toBeInTheDocument();

    fireEvent.change(screen.getByLabelText("目标 KB"), { target: { value: "5" } });
    expect(screen.getByRole("alert")).toHaveTextContent("目标小于 10KB，可能无法达到，建议提高目标体积");
    fireEvent.change(screen.getByLabelText("目标 KB"), { target: { value: "20" } });
    expect(screen.queryByRole("alert")).toBeNull();
    fireEvent.change(screen.getByLabelText("最大边长（可选，px）"), { target: { value: "200" } });
    await clickAndSettle("压缩");
    // Drawn at 200 × 150, where the fake encoder reaches 20 KB near quality 0.7 (at full size it
    // would near 0.16), and the search stops within 10% of the target.
    expect(await screen.findByText(/^原图 50\.0 KB → 新图 (1[89]|2[0-1])\.\d KB · 质量 7\d%$/)).toBeInTheDocument();
    expect(screen.getByRole("img", { name: "压缩结果" })).toBeInTheDocument();
    await clickAndSettle("下载");
    expect(saved.map((s) => [s.name, s.blob.type])).toEqual([["compressed.jpg", "image/jpeg"]]);
  });

  it("says when the engine cannot write WebP", async () => {
    engine.writes.delete("image/webp");
    renderTool(ImageSizeTool);
    await chooseFiles(pictureFile("400x300.png"));
    fireEvent.change(screen.getByLabelText("格式"), { target: { value: "image/webp" } });
    await clickAndSettle("压缩");
    expect(await screen.findByText("当前环境无法导出 WebP 格式，请改选 JPEG 或 PNG")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "压缩" })).toBeEnabled();
  });
});
