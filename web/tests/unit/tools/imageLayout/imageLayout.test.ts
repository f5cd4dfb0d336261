// @vitest-environment node
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import JSZip from "jszip";
import { describe, expect, it } from "vitest";
import { fixture, identify } from "../../fixtures";
import { pngSize, writeIco } from "@/tools/imageLayout/ico";
import { FAVICON_SIZES, faviconPack, faviconSourceNote, webManifest } from "@/tools/imageLayout/imageFavicon";
import { cellRadius, checkGrid, coverRect, gridLayout, pickGridFiles, readGridCount } from "@/tools/imageLayout/imageGrid";
import { checkSliceDownload, sliceCount, sliceLimitError, slices, slicesZip, type SliceMode } from "@/tools/imageLayout/imageSlice";
import { DEFAULT_FRAME, frameLayout, frameRadius } from "@/tools/imageLayout/imageFrame";
import { compareCell, comparePictureLine, comparePlan } from "@/tools/imageLayout/imageCompare";

const icons = () => [fixture("icon-16.png"), fixture("icon-32.png"), fixture("icon-48.png")];

/** Reads an icon file the way the format is documented, independently of the writer. */
function readIco(bytes: Uint8Array) {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  const count = view.getUint16(4, true);
  return {
    reserved: view.getUint16(0, true),
    type: view.getUint16(2, true),
    images: Array.from({ length: count }, (_, i) => {
      const at = 6 + 16 * i;
      const size = view.getUint32(at + 8, true);
      const offset = view.getUint32(at + 12, true);
      return {
        width: bytes[at] || 256,
        height: bytes[at + 1] || 256,
        planes: view.getUint16(at + 4, true),
        bits: view.getUint16(at + 6, true),
        offset,
        data: bytes.subarray(offset, offset + size),
      };
    }),
  };
}

describe("ICO writer", () => {
  it("writes the header, the directory and each PNG whole, the first at offset 54", () => {
    const pngs = icons();
    const r = writeIco(pngs);
    if (!r.ok) throw new Error(r.error);
    expect([...r.bytes.subarray(0, 6)]).toEqual([0, 0, 1, 0, 3, 0]);
    const ico = readIco(r.bytes);
    expect(ico.images.map((i) => [i.width, i.height, i.planes, i.bits, i.offset])).toEqual([
      [16, 16, 1, 32, 54],
      [32, 32, 1, 32, 54 + pngs[0].length],
      [48, 48, 1, 32, 54 + pngs[0].length + pngs[1].length],
    ]);
    ico.images.forEach((img, i) => expect(img.data).toEqual(pngs[i]));
    expect(r.bytes.length).toBe(54 + pngs.reduce((s, p) => s + p.length, 0));
  });

  it("is read back by ImageMagick", () => {
    const r = writeIco(icons());
    expect(r.ok && identify(r.bytes, ".ico", "%w×%h,")).toBe("16×16,32×32,48×48,");
  });

  it("is listed by icotool, each icon at its PNG's size", () => {
    const r = writeIco(icons());
    if (!r.ok) throw new Error(r.error);
    const dir = mkdtempSync(join(tmpdir(), "vantu-ico-"));
    try {
      const file = join(dir, "favicon.ico");
      writeFileSync(file, r.bytes);
      // icotool reads the bit depth from the embedded PNG itself, so only the sizes are the writer's.
      const listed = execFileSync("icotool", ["-l", file], { encoding: "utf8" }).trim().split("\n");
      expect(listed.map((line) => /^--icon (--index=\d+ --width=\d+ --height=\d+) /.exec(line)?.[1])).toEqual(
        [16, 32, 48].map((n, i) => `--index=${i + 1} --width=${n} --height=${n}`),
      );
    } finally {
      rmSync(dir, { recursive: true, force: true });
    }
  });

  it("writes 0 for sides of 256 and more, and for data that is not a PNG", () => {
    const big = fixture("icon-16.png").slice();
    new DataView(big.buffer).setUint32(16, 256);
    new DataView(big.buffer).setUint32(20, 300);
    const r = writeIco([big, Uint8Array.of(1, 2, 3)]);
    expect(r.ok && [...r.bytes.subarray(6, 8), ...r.bytes.subarray(22, 24)]).toEqual([0, 0, 0, 0]);
    expect(pngSize(fixture("icon-48.png"))).toEqual({ width: 48, height: 48 });
  });

  it.each([0, 256])("refuses %d images", (n) => {
    expect(writeIco(Array(n).fill(fixture("icon-16.png")))).toEqual({ ok: false, error: "ICO 需包含 1–255 张 PNG" });
  });
});

describe("image-favicon", () => {
  it("notes a source under 512 × 512", () => {
    expect(faviconSourceNote(300, 200)).toBe("建议源图 ≥ 512×512，当前较小可能影响大尺寸清晰度");
    expect(faviconSourceNote(512, 512)).toBeUndefined();
  });

  it("packs the PNGs, the icon of the three small ones and the manifest", async () => {
    const [p16, p32, p48] = icons();
    const pngs = new Map(FAVICON_SIZES.map((s) => [s, s === 16 ? p16 : s === 32 ? p32 : p48]));
    const r = await faviconPack(pngs, "  ");
    if (!r.ok) throw new Error(r.error);
    const zip = await JSZip.loadAsync(r.bytes);
    expect(Object.keys(zip.files)).toEqual([
      "favicon-16x16.png",
      "favicon-32x32.png",
      "favicon-48x48.png",
      "apple-touch-icon.png",
      "android-chrome-192x192.png",
      "android-chrome-512x512.png",
      "favicon.ico",
      "site.webmanifest",
    ]);
    const ico = readIco(await zip.file("favicon.ico")!.async("uint8array"));
    expect(ico.images.map((i) => i.data)).toEqual([p16, p32, p48]);
    const manifest = await zip.file("site.webmanifest")!.async("string");
    expect(manifest).toBe(webManifest("App"));
    expect(JSON.parse(manifest)).toEqual({
      name: "App",
      short_name: "App",
      icons: [
        { src: "/android-chrome-192x192.png", sizes: "192x192", type: "image/png" },
        { src: "/android-chrome-512x512.png", sizes: "512x512", type: "image/png" },
        { src: "/apple-touch-icon.png", sizes: "180x180", type: "image/png" },
      ],
      theme_color: "#ffffff",
      background_color: "#ffffff",
      display: "standalone",
    });
    expect(manifest).toContain('\n  "short_name": "App"');
  });

  it("fails with 导出失败 when a size has no PNG", async () => {
    expect(await faviconPack(new Map([[16, fixture("icon-16.png")]]), "X")).toEqual({ ok: false, error: "导出失败" });
  });
});

describe("image-grid", () => {
  const file = (name: string, type = "image/png", size = 10) => ({ name, type, size });

  it("takes the first 20 files and skips those that are not pictures or too large", () => {
    const files = [file("a.gif", "image/gif"), file("b.png", "image/png", 20971521), ...Array.from({ length: 20 }, (_, i) => file(`${i}.jpg`, ""))];
    const r = pickGridFiles(files);
    expect(r.ok && r.files.length).toBe(18);
    expect(r.ok && r.warning).toBe("最多 20 张，已截取前 20 张");
    expect(pickGridFiles([file("a.gif", "image/gif")])).toEqual({ ok: false, error: "请选择 PNG / JPEG / WebP 图片（单张 ≤20MB）" });
  });

  it.each([
    [5, 2, 2, { ok: false, error: "图片数（5）超过格子数（4）" }],
    [3, 2, 2, { ok: true, note: "提示：已选 3 张，格子 4 个，空位将留白" }],
    [4, 2, 2, { ok: true, note: undefined }],
    [0, 2, 2, { ok: false, error: "请至少选择一张图片" }],
    [21, 10, 10, { ok: false, error: "最多 20 张图片" }],
  ])("%d pictures in %d × %d: %j", (n, c, r, outcome) => {
    expect(checkGrid(n, c, r)).toEqual(outcome);
  });

  it.each([
    [0, 1],
    [Number.NaN, 1],
    [12, 10],
    [3.7, 3],
  ])("reads the count %d as %d", (v, n) => {
    expect(readGridCount(v)).toBe(n);
  });

  it("keeps each picture of another shape inside its own cell, the gaps free", () => {
    const pictures = [
      { width: 600, height: 200 },
      { width: 100, height: 400 },
      { width: 300, height: 300 },
    ];
    const layout = gridLayout(pictures, 2, 2, 8);
    expect([layout.cellWidth, layout.cellHeight, layout.width, layout.height]).toEqual([333, 300, 674, 608]);
    expect(layout.cells.map((c) => [c.x, c.y])).toEqual([
      [0, 0],
      [341, 0],
      [0, 308],
      [341, 308],
    ]);
    pictures.forEach((p, i) => {
      const cell = layout.cells[i];
      const r = coverRect(cell, p);
      // The drawn picture covers the cell and is centred on it; the clip is the cell itself.
      expect(r.width).toBeGreaterThanOrEqual(cell.width - 1e-9);
      expect(r.height).toBeGreaterThanOrEqual(cell.height - 1e-9);
      expect(r.x + r.width / 2).toBeCloseTo(cell.x + cell.width / 2);
      expect(r.y + r.height / 2).toBeCloseTo(cell.y + cell.height / 2);
    });
    expect(gridLayout([{ width: 20, height: 5000 }], 1, 1, 0)).toMatchObject({ cellWidth: 80, cellHeight: 400 });
    expect(cellRadius(500, { width: 80, height: 120 })).toBe(40);
  });
});

describe("image-slice", () => {
  const fixed: SliceMode = { mode: "fixed", tileWidth: 100, tileHeight: 100 };

  it("cuts 250 × 120 into 3 × 2 tiles of 100, the last column 50 wide and the last row 20 high", () => {
    const s = slices(250, 120, fixed);
    expect(s.map((t) => [t.row, t.col, t.x, t.y, t.width, t.height])).toEqual([
      [0, 0, 0, 0, 100, 100],
      [0, 1, 100, 0, 100, 100],
      [0, 2, 200, 0, 50, 100],
      [1, 0, 0, 100, 100, 20],
      [1, 1, 100, 100, 100, 20],
      [1, 2, 200, 100, 50, 20],
    ]);
    expect(sliceCount(250, 120, fixed)).toBe(6);
  });

  it("gives the remainder to the last column and row of an equal grid", () => {
    const s = slices(100, 100, { mode: "grid", rows: 3, columns: 3 });
    expect(s.slice(0, 3).map((t) => t.width)).toEqual([33, 33, 34]);
    expect(s.filter((t) => t.col === 0).map((t) => t.height)).toEqual([33, 33, 34]);
  });

  it("keeps every slice at least 1 × 1", () => {
    const s = slices(2, 1, { mode: "grid", rows: 2, columns: 3 });
    expect(s.every((t) => t.width >= 1 && t.height >= 1)).toBe(true);
  });

  it("refuses 11 × 10 at once and again on download", () => {
    const n = sliceCount(500, 500, { mode: "grid", rows: 11, columns: 10 });
    expect(sliceLimitError(n)).toBe("切片数 110 超过上限 100，请减小行列或增大块尺寸");
    expect(checkSliceDownload(n)).toEqual({ ok: false, error: "切片数 110 超过上限 100，请减小行列或增大块尺寸" });
    expect(checkSliceDownload(0)).toEqual({ ok: false, error: "没有可输出的切片" });
    expect(sliceLimitError(100)).toBeUndefined();
  });

  it("packs the drawn slices by row and column and leaves out the failed ones", async () => {
    const [a, , c] = slices(250, 120, fixed);
    const r = await slicesZip([
      { slice: a, png: fixture("icon-16.png") },
      { slice: slices(250, 120, fixed)[1], png: null },
      { slice: c, png: fixture("icon-32.png") },
    ]);
    if (!r.ok) throw new Error(r.error);
    const zip = await JSZip.loadAsync(r.bytes);
    expect(Object.keys(zip.files)).toEqual(["slice_r0_c0.png", "slice_r0_c2.png"]);
    expect(await zip.file("slice_r0_c2.png")!.async("uint8array")).toEqual(fixture("icon-32.png"));
  });
});

describe("image-frame", () => {
  it("with no blur, offset or border is exactly the picture, corners rounded", () => {
    const layout = frameLayout({ ...DEFAULT_FRAME, shadowBlur: 0, shadowY: 0, borderWidth: 0 }, 120, 80);
    expect(layout).toEqual({
      width: 120,
      height: 80,
      border: 0,
      outer: { x: 0, y: 0, width: 120, height: 80, radius: 16 },
      picture: { x: 0, y: 0, width: 120, height: 80, radius: 16 },
    });
  });

  it("makes room for the shadow on the side it falls to", () => {
    const layout = frameLayout({ ...DEFAULT_FRAME, shadowBlur: 10.2, shadowX: -5, shadowY: 8, borderWidth: 3.6 }, 100, 50);
    // top 11, right 11, bottom 19, left 16; border 4
    expect([layout.width, layout.height]).toEqual([100 + 8 + 16 + 11, 50 + 8 + 11 + 19]);
    expect(layout.picture).toMatchObject({ x: 20, y: 15 });
    expect(layout.outer).toEqual({ x: 16, y: 11, width: 108, height: 58, radius: 20 });
  });

  it.each([
    [-3, 0],
    [Number.NaN, 0],
    [16.5, 17],
    [500, 40],
  ])("uses the radius %d as %d on 100 × 80", (r, used) => {
    expect(frameRadius(r, 100, 80)).toBe(used);
  });
});

describe("image-compare", () => {
  it("scales a 1600 × 1200 and an 800 × 600 picture by 0.5 into an 800 × 600 cell", () => {
    const a = { width: 1600, height: 1200 };
    const b = { width: 800, height: 600 };
    expect(compareCell(a, b)).toEqual({ scale: 0.5, width: 800, height: 600 });
    const plan = comparePlan(a, b, "slider", "horizontal", 25);
    expect(plan).toMatchObject({ width: 800, height: 600, a: { x: 0, y: 0, width: 800, height: 600 } });
    expect(plan.clipB).toEqual({ x: 0, y: 0, width: 200, height: 600 });
    expect(plan.line).toEqual({ x: 199, y: 0, width: 2, height: 600 });
  });

  it("puts B in the second cell side by side, fitted and centred", () => {
    const plan = comparePlan({ width: 400, height: 400 }, { width: 200, height: 100 }, "side", "vertical", 50);
    expect([plan.width, plan.height]).toEqual([400, 800]);
    expect(plan.b).toEqual({ x: 0, y: 400 + 100, width: 400, height: 200 });
    expect(plan.clipB).toBeUndefined();
    expect(comparePictureLine("B", { width: 200, height: 100 }, 2048)).toBe("B：200×100 · 2.0 KB");
  });
});
