// The picture tools in Chromium: pictures are painted in the page by the test, chosen through the
// tools' own file inputs, and what the tools save is read back by ImageMagick, exiftool, icotool
// and Python's zip reader.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { decoded } from "./fileTools.mjs";

const RED = "#ff0000";
const BLUE = "#0000ff";
const BLACK = "#000000";
const WHITE = "#ffffff";

/** Runs a reader over bytes written to a temporary file with the given name. */
function withFile(bytes, name, read) {
  const dir = mkdtempSync(path.join(tmpdir(), "vantu-images-"));
  try {
    const file = path.join(dir, name);
    writeFileSync(file, bytes);
    return read(file, dir);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

/** ImageMagick's reading: "%w×%h", or the colour of a pixel as [r, g, b, a] (0..255). */
const identify = (bytes, format) =>
  withFile(bytes, "picture", (file) => execFileSync("identify", ["-format", format, `${file}[0]`], { encoding: "utf8" }));
const size = (bytes) => identify(bytes, "%w×%h");
const pixel = (bytes, x, y) => decoded(bytes).at(x, y);
/** Close to a colour, allowing for lossy encoding. */
const near = ([r, g, b], hex) => {
  const want = [1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16));
  return [r, g, b].every((v, i) => Math.abs(v - want[i]) <= 40);
};

/** The names and sizes in a ZIP, by Python's zip reader, and one entry's bytes. */
function zipEntries(bytes) {
  const script = "import json, sys, zipfile\nz = zipfile.ZipFile(sys.argv[1])\nprint(json.dumps([[i.filename, i.file_size] for i in z.infolist()]))";
  return withFile(bytes, "pack.zip", (file) => JSON.parse(execFileSync("/usr/bin/python3", ["-c", script, file], { encoding: "utf8" })));
}
function zipEntry(bytes, name) {
  const script = "import sys, zipfile\nsys.stdout.buffer.write(zipfile.ZipFile(sys.argv[1]).read(sys.argv[2]))";
  return withFile(bytes, "pack.zip", (file) => execFileSync("/usr/bin/python3", ["-c", script, file, name]));
}

/**
 * Paints a picture in the page: a background and rectangles, encoded by the page's canvas.
 * Answers a file for setInputFiles.
 */
async function paint(page, { name, width, height, background, rects = [], type = "image/png" }) {
  const base64 = await page.evaluate(
    async ({ width, height, background, rects, type }) => {
      const canvas = document.createElement("canvas");
      canvas.width = width;
      canvas.height = height;
      const context = canvas.getContext("2d");
      context.fillStyle = background;
      context.fillRect(0, 0, width, height);
      for (const r of rects) {
        context.fillStyle = r.color;
        context.fillRect(r.x, r.y, r.w, r.h);
      }
      const blob = await new Promise((resolve) => canvas.toBlob(resolve, type, 0.95));
      const bytes = new Uint8Array(await blob.arrayBuffer());
      let text = "";
      for (const b of bytes) text += String.fromCharCode(b);
      return btoa(text);
    },
    { width, height, background, rects, type },
  );
  return { name, mimeType: type, buffer: Buffer.from(base64, "base64") };
}

/** A landscape picture whose centred square is blue with red bands left and right. */
const banded = (page, width, height, name = "banded.png") => {
  const band = (width - height) / 2;
  return paint(page, {
    name,
    width,
    height,
    background: BLUE,
    rects: [
      { x: 0, y: 0, w: band, h: height, color: RED },
      { x: width - band, y: 0, w: band, h: height, color: RED },
    ],
  });
};

/** Opens the tools panel and the tool of the slug. */
async function openTool(t, slug, name) {
  const page = await t.openPage();
  await page.getByRole("button", { name: "常用工具" }).click();
  await page.getByRole("searchbox", { name: "搜索工具" }).fill(name);
  await page.locator(`[data-tool-id="${slug}"] button`).first().click();
  await page.getByRole("heading", { name }).waitFor();
  await page.locator("[data-tool-slug] > *").first().waitFor();
  return page;
}

async function download(page, click) {
  const [file] = await Promise.all([page.waitForEvent("download"), click()]);
  return { name: file.suggestedFilename(), bytes: readFileSync(await file.path()) };
}

/** Moves a slider the way a drag does: the value, then the input event React listens to. */
async function slide(locator, value) {
  await locator.evaluate((input, v) => {
    Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value").set.call(input, String(v));
    input.dispatchEvent(new Event("input", { bubbles: true }));
  }, value);
}

const fileInput = (page, n = 0) => page.locator('[data-tool-slug] input[type="file"]').nth(n);
const alerts = (page) => page.getByRole("alert").allTextContents();
const panel = (page) => page.getByRole("region", { name: "效率工具" });

export default [
  {
    name: "crop cuts the centred square and scales it; compress and convert save what they say",
    async run(t) {
      const page = await openTool(t, "image-crop", "裁剪缩放");
      await slide(page.getByLabel("缩放 100%"), 50);
      await page.getByText("缩放 50%").waitFor();
      await fileInput(page).setInputFiles(await banded(page, 400, 300));
      const link = page.getByRole("link", { name: /^下载结果 \d+ KB$/ });
      await page.getByRole("img", { name: "处理结果" }).waitFor();
      const cropped = await download(page, () => link.click());
      assert.equal(identify(cropped.bytes, "%m %w×%h"), "JPEG 150×150");
      for (const [x, y] of [
        [2, 75],
        [147, 75],
        [75, 75],
      ])
        assert.ok(near(pixel(cropped.bytes, x, y), BLUE), `pixel ${x},${y} is of the centred square`);

      const convert = await openTool(t, "image-convert", "图片格式转换");
      await convert.getByRole("button", { name: "WebP" }).click();
      await fileInput(convert).setInputFiles(await banded(convert, 400, 300));
      await convert.getByRole("img", { name: "处理结果" }).waitFor();
      const webp = await download(convert, () => convert.getByRole("link", { name: /^下载结果/ }).click());
      assert.equal(webp.bytes.subarray(8, 12).toString("latin1"), "WEBP");
      assert.equal(size(webp.bytes), "400×300");

      const compress = await openTool(t, "image-compress", "图片压缩");
      await compress.getByText("质量 70%").waitFor();
      await fileInput(compress).setInputFiles(await banded(compress, 400, 300));
      const link2 = compress.getByRole("link", { name: /^下载结果 \d+ KB$/ });
      await link2.waitFor();
      const jpeg = await download(compress, () => link2.click());
      assert.equal(identify(jpeg.bytes, "%m %w×%h"), "JPEG 400×300");
      assert.equal(await link2.textContent(), `下载结果 ${Math.round(jpeg.bytes.length / 1024)} KB`);
    },
  },
  {
    name: "rotate follows the operations in order, in the size line and in the saved pixels",
    async run(t) {
      const page = await openTool(t, "image-rotate", "旋转翻转");
      assert.ok(await page.getByRole("button", { name: "右转 90°" }).isDisabled());
      await fileInput(page).setInputFiles(
        await paint(page, { name: "q.png", width: 400, height: 300, background: BLUE, rects: [{ x: 0, y: 0, w: 200, h: 150, color: RED }] }),
      );
      await page.getByText("原图 400×300").waitFor();
      await page.getByRole("button", { name: "右转 90°" }).click();
      await page.getByRole("button", { name: "右转 90°" }).click();
      await page.getByRole("button", { name: "水平翻转" }).click();
      await page.getByText("输出 400×300").waitFor();
      await page.getByRole("button", { name: "左转 90°" }).click();
      await page.getByText("输出 300×400").waitFor();
      const saved = await download(page, () => page.getByRole("button", { name: "下载 PNG" }).click());
      assert.equal(saved.name, "rotate.png");
      assert.equal(size(saved.bytes), "300×400");
      // The red top-left quarter: a half turn takes it to the bottom right, the mirror to the
      // bottom left, the quarter turn to the left to the bottom right again.
      assert.ok(near(pixel(saved.bytes, 290, 390), RED));
      assert.ok(near(pixel(saved.bytes, 10, 10), BLUE));
      const jpeg = await download(page, () => page.getByRole("button", { name: "下载 JPEG" }).click());
      assert.equal(jpeg.name, "rotate.jpg");
      assert.equal(identify(jpeg.bytes, "%m %w×%h"), "JPEG 300×400");
      await page.getByRole("button", { name: "重置" }).click();
      await page.getByText("输出 400×300").waitFor();
    },
  },
  {
    name: "watermark stamps the text where it is placed and refuses a blank text",
    async run(t) {
      const page = await openTool(t, "image-watermark", "图片水印");
      await fileInput(page).setInputFiles(await paint(page, { name: "dark.png", width: 300, height: 200, background: BLACK }));
      await page.getByRole("img", { name: "水印预览" }).waitFor();
      await page.getByLabel("水印文字").fill("   ");
      await page.getByRole("alert").filter({ hasText: "请输入水印文字" }).waitFor();
      assert.equal(await page.getByRole("img", { name: "水印预览" }).count(), 0, "nothing is drawn");

      await page.getByLabel("水印文字").fill("WWWW");
      await slide(page.getByLabel("字号 4%"), 20);
      await slide(page.getByLabel("透明度 50%"), 100);
      await page.getByRole("button", { name: "左上" }).click();
      await page.getByRole("img", { name: "水印预览" }).waitFor();
      await t.screenshot(panel(page), "images-watermark");
      const saved = await download(page, () => page.getByRole("button", { name: "下载 PNG" }).click());
      assert.equal(saved.name, "watermark.png");
      // The 60-pixel text starts at the margin of 8 in the top left; the bottom right stays dark.
      const picture = decoded(saved.bytes);
      const white = (x0, y0, x1, y1) => {
        for (let y = y0; y < y1; y += 3) for (let x = x0; x < x1; x += 3) if (picture.at(x, y)[0] > 200) return true;
        return false;
      };
      assert.ok(white(8, 8, 80, 60), "white text in the top left");
      assert.ok(!white(220, 150, 300, 200), "nothing in the bottom right");
    },
  },
  {
    name: "EXIF rows from a photo, a copy saved without them, and a PNG named .jpg refused",
    async run(t) {
      const page = await openTool(t, "image-exif", "EXIF 查看清除");
      const photo = await paint(page, { name: "trip.jpg", width: 64, height: 48, background: BLUE, type: "image/jpeg" });
      const tagged = withFile(photo.buffer, "trip.jpg", (file) => {
        execFileSync("exiftool", [
          "-q",
          "-overwrite_original",
          "-Make=Vantu Optics",
          "-Model=VX-1",
          "-FNumber=2.8",
          "-ExposureTime=1/250",
          "-GPSLatitude=31.21",
          "-GPSLatitudeRef=N",
          "-GPSLongitude=121.48",
          "-GPSLongitudeRef=E",
          "-Comment=where we were",
          file,
        ]);
        return readFileSync(file);
      });
      await fileInput(page).setInputFiles({ ...photo, buffer: tagged });
      await page.getByText("trip.jpg").waitFor();
      await page.getByText("Vantu Optics").waitFor();
      const rows = await page.locator("dl dt").allTextContents();
      assert.deepEqual(rows, ["相机品牌", "相机型号", "光圈", "快门", "GPS"]);
      assert.deepEqual(await page.locator("dl dd").allTextContents(), ["Vantu Optics", "VX-1", "f/2.8", "1/250s", "31.210000, 121.480000"]);

      const saved = await download(page, () => page.getByRole("button", { name: "清除 EXIF 并下载" }).click());
      assert.equal(saved.name, "trip-no-exif.jpg");
      await page.getByText("GPS 等隐私信息已移除").waitFor();
      const tags = withFile(saved.bytes, "out.jpg", (file) =>
        JSON.parse(execFileSync("exiftool", ["-j", "-G1", file], { encoding: "utf8" }))[0],
      );
      const left = Object.keys(tags).filter((k) => /^(IFD|ExifIFD|GPS|XMP|File:Comment)/.test(k));
      assert.deepEqual(left, []);
      assert.equal(size(saved.bytes), "64×48");

      await page.getByRole("button", { name: "清空" }).click();
      await page.getByText("点击或拖入 JPEG").waitFor();
      const png = await paint(page, { name: "fake.jpg", width: 8, height: 8, background: RED });
      await fileInput(page).setInputFiles({ ...png, mimeType: "image/jpeg" });
      await page.getByRole("alert").filter({ hasText: "该格式不含 EXIF，仅支持 JPEG" }).waitFor();
      assert.ok(await page.getByRole("button", { name: "清除 EXIF 并下载" }).isDisabled());
    },
  },
  {
    name: "Base64 both ways: a picture read as a data URL decodes back to the same bytes",
    async run(t) {
      const page = await openTool(t, "image-base64", "图片 ↔ Base64");
      const picture = await paint(page, { name: "p.png", width: 40, height: 30, background: RED });
      await fileInput(page).setInputFiles(picture);
      await page.getByText(/^原图 0 KB · Base64 长度 \d+ · image\/png$/).waitFor();
      await page.getByRole("button", { name: "DataURL" }).click();
      const dataUrl = await page.getByRole("status", { name: "Base64" }).textContent();
      assert.equal(dataUrl, `data:image/png;base64,${picture.buffer.toString("base64")}`);

      await page.getByRole("button", { name: "Base64 → 图片" }).click();
      const box = page.getByRole("textbox", { name: "Base64" });
      await box.fill("data:image/png,abcd");
      await page.getByRole("button", { name: "解析预览" }).click();
      await page.getByRole("alert").filter({ hasText: "仅支持 base64 形式的 DataURL" }).waitFor();
      // Line breaks inside the payload are ignored.
      await box.fill(dataUrl.replace(/(.{60})/g, "$1\n"));
      await page.getByRole("button", { name: "解析预览" }).click();
      const preview = page.getByRole("img", { name: "解码预览" });
      await preview.waitFor();
      await page.waitForFunction(() => document.querySelector('img[alt="解码预览"]')?.naturalWidth === 40);
      const saved = await download(page, () => page.getByRole("button", { name: "下载图片" }).click());
      assert.equal(saved.name, "from-base64.png");
      assert.ok(saved.bytes.equals(picture.buffer));
    },
  },
  {
    name: "target size: the search's result is drawn at the maximum side and saved in the chosen format",
    async run(t) {
      const page = await openTool(t, "image-size", "图片指定大小压缩");
      // Noise compresses badly, so quality matters to the size.
      const noisy = await page.evaluate(async () => {
        const canvas = document.createElement("canvas");
        canvas.width = 800;
        canvas.height = 600;
        const context = canvas.getContext("2d");
        const image = context.createImageData(800, 600);
        let seed = 7;
        for (let i = 0; i < image.data.length; i++) image.data[i] = i % 4 === 3 ? 255 : (seed = (seed * 1103515245 + 12345) % 2147483648) & 255;
        context.putImageData(image, 0, 0);
        return canvas.toDataURL("image/png").split(",")[1];
      });
      await fileInput(page).setInputFiles({ name: "noise.png", mimeType: "image/png", buffer: Buffer.from(noisy, "base64") });
      await page.getByText(/^原图 800×600 · [\d.]+ (KB|MB)$/).waitFor();
      await page.getByLabel("目标 KB").fill("5");
      await page.getByRole("alert").filter({ hasText: "目标小于 10KB，可能无法达到，建议提高目标体积" }).waitFor();
      await page.getByLabel("目标 KB").fill("40");
      assert.equal(await page.getByRole("alert").count(), 0);
      await page.getByLabel("最大边长（可选，px）").fill("400");
      await page.getByRole("button", { name: "下载" }).click();
      await page.getByRole("alert").filter({ hasText: "请先压缩" }).waitFor();
      await page.getByRole("button", { name: "压缩" }).click();
      const line = page.getByText(/^原图 [\d.]+ (KB|MB) → 新图 [\d.]+ KB · 质量 \d+%$/);
      await line.waitFor();
      const saved = await download(page, () => page.getByRole("button", { name: "下载" }).click());
      assert.equal(saved.name, "compressed.jpg");
      assert.equal(identify(saved.bytes, "%m %w×%h"), "JPEG 400×300");
      assert.match(await line.textContent(), new RegExp(`新图 ${(saved.bytes.length / 1024).toFixed(1)} KB`));

      await page.getByLabel("格式").selectOption("image/webp");
      await page.getByRole("button", { name: "压缩" }).click();
      await line.waitFor();
      const webp = await download(page, () => page.getByRole("button", { name: "下载" }).click());
      assert.equal(webp.name, "compressed.webp");
      assert.equal(webp.bytes.subarray(8, 12).toString("latin1"), "WEBP");
    },
  },
  {
    name: "grid refuses more pictures than cells, then keeps each picture in its own cell",
    async run(t) {
      const page = await openTool(t, "image-grid", "图片宫格/拼图");
      const pictures = [];
      for (let i = 0; i < 5; i++) pictures.push(await paint(page, { name: `p${i}.png`, width: 200, height: 100, background: RED }));
      await fileInput(page).setInputFiles(pictures);
      await page.getByRole("button", { name: "已选 5 张" }).waitFor();
      await page.getByRole("button", { name: "预览" }).click();
      await page.getByRole("alert").filter({ hasText: "图片数（5）超过格子数（4）" }).waitFor();
      assert.equal(await page.getByRole("img", { name: "拼图预览" }).count(), 0);

      // A wide and a tall picture: each covers its 150 × 150 cell; the fourth cell and the gaps stay white.
      await fileInput(page).setInputFiles([
        await paint(page, { name: "wide.png", width: 200, height: 100, background: RED }),
        await paint(page, { name: "tall.png", width: 100, height: 200, background: BLUE }),
        await paint(page, { name: "square.png", width: 150, height: 150, background: BLACK }),
      ]);
      await page.getByRole("button", { name: "已选 3 张" }).waitFor();
      await page.getByRole("button", { name: "预览" }).click();
      await page.getByRole("img", { name: "拼图预览" }).waitFor();
      await page.getByText("提示：已选 3 张，格子 4 个，空位将留白").waitFor();
      await t.screenshot(panel(page), "images-grid");
      const saved = await download(page, () => page.getByRole("button", { name: "下载 PNG" }).click());
      assert.equal(saved.name, "grid.png");
      assert.equal(size(saved.bytes), "308×308");
      const at = (x, y) => pixel(saved.bytes, x, y);
      assert.ok(near(at(2, 2), RED) && near(at(147, 147), RED));
      assert.ok(near(at(154, 75), WHITE), "the gap between the first two cells");
      assert.ok(near(at(160, 2), BLUE) && near(at(305, 147), BLUE));
      assert.ok(near(at(75, 230), BLACK));
      assert.ok(near(at(230, 230), WHITE), "the empty fourth cell");
    },
  },
  {
    name: "icon pack: centred squares in every size, an icon file icotool reads and the manifest",
    async run(t) {
      const page = await openTool(t, "image-favicon", "Favicon/PWA 图标生成");
      await fileInput(page, 1).setInputFiles(await banded(page, 300, 200));
      await page.getByText("建议源图 ≥ 512×512，当前较小可能影响大尺寸清晰度").waitFor();
      await page.locator("figure img").nth(5).waitFor();
      assert.deepEqual(await page.locator("figcaption").allTextContents(), ["16", "32", "48", "180", "192", "512"]);
      await page.getByLabel("应用名（manifest）").fill("  ");
      const pack = await download(page, () => page.getByRole("button", { name: "下载 ZIP" }).click());
      assert.equal(pack.name, "favicon-pack.zip");
      assert.deepEqual(
        zipEntries(pack.bytes).map(([name]) => name),
        [
          "favicon-16x16.png",
          "favicon-32x32.png",
          "favicon-48x48.png",
          "apple-touch-icon.png",
          "android-chrome-192x192.png",
          "android-chrome-512x512.png",
          "favicon.ico",
          "site.webmanifest",
        ],
      );
      const big = zipEntry(pack.bytes, "android-chrome-512x512.png");
      assert.equal(size(big), "512×512");
      assert.ok(near(pixel(big, 2, 256), BLUE) && near(pixel(big, 509, 256), BLUE), "the red bands are cut away");
      const listed = withFile(zipEntry(pack.bytes, "favicon.ico"), "favicon.ico", (file) =>
        execFileSync("icotool", ["-l", file], { encoding: "utf8" }),
      );
      assert.deepEqual(
        listed.trim().split("\n").map((line) => /--width=(\d+) --height=(\d+)/.exec(line).slice(1).join("×")),
        ["16×16", "32×32", "48×48"],
      );
      const manifest = JSON.parse(zipEntry(pack.bytes, "site.webmanifest").toString("utf8"));
      assert.equal(manifest.name, "App");
      assert.deepEqual(
        manifest.icons.map((i) => i.sizes),
        ["192x192", "512x512", "180x180"],
      );
    },
  },
  {
    name: "slices: the live estimate and limit, and the archive of fixed tiles cut at the edges",
    async run(t) {
      const page = await openTool(t, "image-slice", "图片切片");
      await fileInput(page).setInputFiles(await paint(page, { name: "s.png", width: 250, height: 120, background: BLUE }));
      await page.getByText("预计 4 片（上限 100）").waitFor();
      await page.getByLabel("行", { exact: true }).fill("11");
      await page.getByLabel("列", { exact: true }).fill("10");
      const limit = "切片数 110 超过上限 100，请减小行列或增大块尺寸";
      await page.getByRole("alert").filter({ hasText: limit }).waitFor();
      await page.getByRole("button", { name: "下载 ZIP" }).click();
      await page.waitForFunction((text) => [...document.querySelectorAll('[role="alert"]')].filter((a) => a.textContent === text).length === 2, limit);

      await page.getByRole("button", { name: "固定 W×H" }).click();
      await page.getByText("预计 6 片（上限 100）").waitFor();
      const pack = await download(page, () => page.getByRole("button", { name: "下载 ZIP" }).click());
      assert.equal(pack.name, "slices.zip");
      const names = zipEntries(pack.bytes).map(([name]) => name);
      assert.deepEqual(names, ["slice_r0_c0.png", "slice_r0_c1.png", "slice_r0_c2.png", "slice_r1_c0.png", "slice_r1_c1.png", "slice_r1_c2.png"]);
      assert.deepEqual(
        names.map((n) => size(zipEntry(pack.bytes, n))),
        ["100×100", "100×100", "50×100", "100×20", "100×20", "50×20"],
      );
    },
  },
  {
    name: "frame without blur, offset or border is the picture with transparent rounded corners",
    async run(t) {
      const page = await openTool(t, "image-frame", "图片圆角/边框/阴影");
      await fileInput(page, 1).setInputFiles(await paint(page, { name: "f.png", width: 120, height: 80, background: RED }));
      await page.getByRole("img", { name: "边框预览" }).waitFor();
      await t.screenshot(panel(page), "images-frame");
      for (const label of ["边框宽度", "阴影模糊", "阴影 X", "阴影 Y"]) await page.getByLabel(label, { exact: true }).fill("0");
      const saved = await download(page, () => page.getByRole("button", { name: "下载 PNG" }).click());
      assert.equal(saved.name, "framed.png");
      assert.equal(size(saved.bytes), "120×80");
      assert.equal(pixel(saved.bytes, 0, 0)[3], 0, "a rounded corner is transparent");
      assert.deepEqual(pixel(saved.bytes, 60, 40), [255, 0, 0, 255]);

      await page.getByLabel("透明背景").uncheck();
      await page.getByLabel("边框宽度").fill("4");
      const framed = await download(page, () => page.getByRole("button", { name: "下载 PNG" }).click());
      assert.equal(size(framed.bytes), "128×88");
      assert.deepEqual(pixel(framed.bytes, 0, 0), [240, 240, 240, 255], "the background colour fills the corners");
      assert.deepEqual(pixel(framed.bytes, 64, 1), [255, 255, 255, 255], "the white border");
    },
  },
  {
    name: "compare scales both pictures into one cell, over each other or side by side",
    async run(t) {
      const page = await openTool(t, "image-compare", "图片对比");
      assert.ok(await page.getByRole("button", { name: "下载对比图" }).isDisabled());
      await fileInput(page, 0).setInputFiles(await paint(page, { name: "a.png", width: 1600, height: 1200, background: RED }));
      await fileInput(page, 1).setInputFiles(await paint(page, { name: "b.png", width: 800, height: 600, background: BLUE }));
      await page.getByText(/^A：1600×1200 · [\d.]+ KB$/).waitFor();
      await page.getByText(/^B：800×600 · [\d.]+ (B|KB)$/).waitFor();
      await page.getByRole("img", { name: "对比预览" }).waitFor();
      const slider = await download(page, () => page.getByRole("button", { name: "下载对比图" }).click());
      assert.equal(slider.name, "compare.png");
      assert.equal(size(slider.bytes), "800×600");
      // B on the left half, A on the right, the white split line at 400.
      assert.ok(near(pixel(slider.bytes, 100, 300), BLUE) && near(pixel(slider.bytes, 700, 300), RED));
      assert.ok(near(pixel(slider.bytes, 400, 300), WHITE));

      await page.getByRole("button", { name: "并排" }).click();
      await page.getByRole("button", { name: "垂直" }).click();
      const side = await download(page, () => page.getByRole("button", { name: "下载对比图" }).click());
      assert.equal(size(side.bytes), "800×1200");
      assert.ok(near(pixel(side.bytes, 400, 300), RED) && near(pixel(side.bytes, 400, 900), BLUE));
    },
  },
];
