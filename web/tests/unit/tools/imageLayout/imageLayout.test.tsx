// The layout and export tools' screens, over a fake picture engine (see fakePictures.ts); the real
// drawing and archives are checked in Chromium by tests/browser/images.browser.mjs.
import { fireEvent, screen, waitFor } from "@testing-library/react";
import JSZip from "jszip";
import ImageCompareTool from "@/tools/imageLayout/ImageCompareTool";
import ImageFaviconTool from "@/tools/imageLayout/ImageFaviconTool";
import ImageFrameTool from "@/tools/imageLayout/ImageFrameTool";
import ImageGridTool from "@/tools/imageLayout/ImageGridTool";
import ImageSliceTool from "@/tools/imageLayout/ImageSliceTool";
import { chooseFiles, engine, pictureFile, usePictureEngine } from "../fakePictures";
import { clickAndSettle, renderTool, type } from "../screenTesting";

vi.mock("@/tools/image/canvas", async (original) => (await import("../fakePictures")).fakeCanvasModule(await original()));

const saved = usePictureEngine();

const zipNames = async (blob: Blob) => Object.keys((await JSZip.loadAsync(await blob.arrayBuffer())).files);
const pictures = (n: number, size = "200x100") => Array.from({ length: n }, (_, i) => pictureFile(`${i}-${size}.png`));

describe("image-grid", () => {
  it("takes the first 20 pictures, says so, and skips files that are not pictures or too large", async () => {
    renderTool(ImageGridTool);
    await chooseFiles([pictureFile("a.gif", "image/gif"), pictureFile("big-10x10.png", "image/png", 20971521)]);
    expect(screen.getByRole("alert")).toHaveTextContent("请选择 PNG / JPEG / WebP 图片（单张 ≤20MB）");
    expect(screen.getByRole("button", { name: "选择图片（最多 20 张）" })).toBeInTheDocument();

    await chooseFiles(pictures(25));
    expect(screen.getByRole("alert")).toHaveTextContent("最多 20 张，已截取前 20 张");
    expect(screen.getByRole("button", { name: "已选 20 张" })).toBeInTheDocument();

    await chooseFiles([...pictures(2), pictureFile("broken.png")]);
    expect(screen.getByRole("alert")).toHaveTextContent("部分图片无法读取");
    expect(screen.getByRole("button", { name: "已选 20 张" })).toBeInTheDocument();
    expect(engine.released).toHaveLength(2);
  });

  it("refuses more pictures than cells, notes empty cells, and draws for the preview and the download", async () => {
    renderTool(ImageGridTool);
    await chooseFiles(pictures(5));
    await clickAndSettle("预览");
    expect(screen.getByRole("alert")).toHaveTextContent("图片数（5）超过格子数（4）");
    expect(screen.queryByRole("img", { name: "拼图预览" })).toBeNull();

    fireEvent.click(screen.getByRole("button", { name: "3×3" }));
    await clickAndSettle("预览");
    expect(screen.queryByRole("alert")).toBeNull();
    expect(screen.getByText("提示：已选 5 张，格子 9 个，空位将留白")).toBeInTheDocument();
    expect(screen.getByRole("img", { name: "拼图预览" })).toBeInTheDocument();

    fireEvent.click(screen.getByRole("button", { name: "自定义" }));
    expect(screen.getByLabelText("列")).toHaveValue(3);
    type("列", "0"); // reads as 1
    type("行", "4");
    await clickAndSettle("下载 PNG");
    expect(screen.getByRole("alert")).toHaveTextContent("图片数（5）超过格子数（4）");
    type("列", "12"); // 10 at most
    await clickAndSettle("下载 PNG");
    expect(saved.map((s) => s.name)).toEqual(["grid.png"]);
    expect(screen.getByText("提示：已选 5 张，格子 40 个，空位将留白")).toBeInTheDocument();
  });
});

describe("image-favicon", () => {
  it("notes a small source, previews every size and packs the icons, the icon file and the manifest", async () => {
    renderTool(ImageFaviconTool);
    await clickAndSettle("下载 ZIP");
    expect(screen.getByRole("alert")).toHaveTextContent("请先选择图片");
    await chooseFiles(pictureFile("300x200.png"), 1);
    expect(screen.getByText("建议源图 ≥ 512×512，当前较小可能影响大尺寸清晰度")).toBeInTheDocument();
    expect(screen.getAllByRole("figure").map((f) => f.textContent)).toEqual(["16", "32", "48", "180", "192", "512"]);
    fireEvent.change(screen.getByLabelText("应用名（manifest）"), { target: { value: " 小工具 " } });
    await clickAndSettle("下载 ZIP");
    await waitFor(() => expect(saved.map((s) => [s.name, s.blob.type])).toEqual([["favicon-pack.zip", "application/zip"]]));
    const zip = await JSZip.loadAsync(await saved[0].blob.arrayBuffer());
    expect(Object.keys(zip.files)).toContain("favicon.ico");
    expect(JSON.parse(await zip.file("site.webmanifest")!.async("string")).name).toBe("小工具");

    await chooseFiles(pictureFile("600x512.png"), 1);
    expect(screen.queryByText(/建议源图/)).toBeNull();
  });

  it("fails with 导出失败 when the canvas gives no PNG", async () => {
    renderTool(ImageFaviconTool);
    await chooseFiles(pictureFile("512x512.png"), 1);
    engine.noBlobs = true;
    await clickAndSettle("下载 ZIP");
    expect(await screen.findByRole("alert")).toHaveTextContent("导出失败");
    expect(saved).toEqual([]);
    expect(screen.getByRole("button", { name: "下载 ZIP" })).toBeEnabled();
  });
});

describe("image-slice", () => {
  it("follows the settings in the estimate, refuses more than 100 at once and on download, and packs the slices", async () => {
    renderTool(ImageSliceTool);
    await clickAndSettle("下载 ZIP");
    expect(screen.getByRole("alert")).toHaveTextContent("请先选择图片");
    await chooseFiles(pictureFile("250x120.png"));
    expect(screen.getByText("预计 4 片（上限 100）")).toBeInTheDocument();
    type("行", "11");
    type("列", "10");
    expect(screen.getByText("预计 110 片（上限 100）")).toBeInTheDocument();
    const limit = "切片数 110 超过上限 100，请减小行列或增大块尺寸";
    expect(screen.getAllByRole("alert").map((a) => a.textContent)).toEqual([limit]);
    await clickAndSettle("下载 ZIP");
    expect(screen.getAllByRole("alert").map((a) => a.textContent)).toEqual([limit, limit]);
    expect(saved).toEqual([]);

    fireEvent.click(screen.getByRole("button", { name: "固定 W×H" }));
    type("块宽", "0"); // reads as 1
    expect(screen.getByText("预计 500 片（上限 100）")).toBeInTheDocument();
    type("块宽", "100");
    expect(screen.getByText("预计 6 片（上限 100）")).toBeInTheDocument();
    await clickAndSettle("下载 ZIP");
    await waitFor(() => expect(saved.map((s) => s.name)).toEqual(["slices.zip"]));
    expect(screen.queryByRole("alert")).toBeNull();
    expect(await zipNames(saved[0].blob)).toEqual(["slice_r0_c0.png", "slice_r0_c1.png", "slice_r0_c2.png", "slice_r1_c0.png", "slice_r1_c1.png", "slice_r1_c2.png"]);
  });
});

describe("image-frame", () => {
  it("previews on a checkerboard while transparent, offers the background colour otherwise, and saves", async () => {
    renderTool(ImageFrameTool);
    await clickAndSettle("下载 PNG");
    expect(screen.getByRole("alert")).toHaveTextContent("请先选择图片");
    await chooseFiles(pictureFile("a.bmp", "image/bmp"), 1);
    expect(screen.getByRole("alert")).toHaveTextContent("请选择 PNG / JPEG / WebP 图片");
    await chooseFiles(pictureFile("120x80.png"), 1);
    const preview = await screen.findByRole("img", { name: "边框预览" });
    expect(preview.parentElement).toHaveClass("vantu-checkerboard");
    expect(screen.queryByLabelText("背景色")).toBeNull();
    fireEvent.click(screen.getByLabelText("透明背景"));
    expect(screen.getByLabelText("背景色")).toHaveValue("#f0f0f0");
    expect(screen.getByRole("img", { name: "边框预览" }).parentElement).not.toHaveClass("vantu-checkerboard");
    type("阴影 X", "-12");
    await clickAndSettle("下载 PNG");
    expect(saved.map((s) => [s.name, s.blob.type])).toEqual([["framed.png", "image/png"]]);
  });
});

describe("image-compare", () => {
  it("describes both pictures, previews once both are there and saves the comparison", async () => {
    renderTool(ImageCompareTool);
    expect(screen.getByRole("button", { name: "下载对比图" })).toBeDisabled();
    await chooseFiles(pictureFile("1600x1200.png", "image/png", 2048), 0);
    expect(screen.getByText("A：1600×1200 · 2.0 KB")).toBeInTheDocument();
    expect(screen.queryByRole("img", { name: "对比预览" })).toBeNull();
    await chooseFiles(pictureFile("800x600.jpg", "image/jpeg", 900), 1);
    expect(screen.getByText("B：800×600 · 900 B")).toBeInTheDocument();
    expect(await screen.findByRole("img", { name: "对比预览" })).toBeInTheDocument();
    expect(screen.getByText("滑块 50%")).toBeInTheDocument();
    fireEvent.click(screen.getByRole("button", { name: "并排" }));
    expect(screen.queryByText("滑块 50%")).toBeNull();
    await clickAndSettle("下载对比图");
    expect(saved.map((s) => s.name)).toEqual(["compare.png"]);
  });
});
