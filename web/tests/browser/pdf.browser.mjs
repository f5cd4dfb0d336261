// The PDF tools that need pdf.js, in Chromium from the tools panel: the display library and its
// worker load from the page's own assets, pages render on a real canvas, and what the tools save
// is read back by qpdf and ImageMagick. PDFs are made here with pdf-lib.
import assert from "node:assert/strict";
import JSZip from "jszip";
import { degrees, PDFDocument, rgb, StandardFonts } from "pdf-lib";
import { choose, download, encryptPdf, openTool, pictureSize, pixel } from "./fileTools.mjs";

const A4 = [595.28, 841.89];

/** Pages with a line of text each and, where given, a coloured square in the top left corner. */
async function makePdf(pages) {
  const doc = await PDFDocument.create();
  const font = await doc.embedFont(StandardFonts.Helvetica);
  for (const { text, colour, rotation } of pages) {
    const page = doc.addPage(A4);
    if (colour) page.drawRectangle({ x: 0, y: A4[1] - 200, width: 200, height: 200, color: rgb(...colour) });
    if (text) page.drawText(text, { x: 72, y: 500, size: 24, font });
    if (rotation) page.setRotation(degrees(rotation));
  }
  return Buffer.from(await doc.save());
}

const pdf = (name, buffer) => ({ name, mimeType: "application/pdf", buffer });
const workerFetched = (requests) => requests.some((url) => /\/assets\/pdf\.worker[^/]*\.m?js$/.test(new URL(url).pathname));

export default [
  {
    name: "pdf-to-text reads the chosen pages' text layer through pdf.js and its worker",
    async run(t) {
      const { page, errors, requests } = await openTool(t, "PDF", "PDF 转文本");
      await choose(page, pdf("t.pdf", await makePdf([{ text: "Hello Vantu" }, { text: "Second page" }, { text: "Third" }])));
      await page.getByRole("button", { name: "t.pdf" }).waitFor();
      await page.getByLabel("页面范围", { exact: true }).fill("3,1");
      await page.getByRole("button", { name: "提取文本" }).click();
      await page.getByText("已提取 2 / 3 页").waitFor();
      assert.equal(await page.getByLabel("提取结果", { exact: true }).inputValue(), "--- 第 3 页 ---\nThird\n\n--- 第 1 页 ---\nHello Vantu");
      assert.ok(workerFetched(requests), "the pdf.js worker came from the page's assets");
      const txt = await download(page, "下载 .txt");
      assert.equal(txt.name, "pdf-text.txt");
      assert.match(txt.bytes.toString("utf8"), /^--- 第 3 页 ---\nThird/);

      await choose(page, pdf("locked.pdf", encryptPdf(await makePdf([{ text: "secret" }]))));
      await page.getByRole("button", { name: "locked.pdf" }).waitFor();
      await page.getByRole("button", { name: "提取文本" }).click();
      await page.getByRole("alert").filter({ hasText: "暂不支持加密 PDF" }).waitFor();
      assert.equal(await page.getByLabel("提取结果", { exact: true }).inputValue(), "");
      assert.deepEqual(errors, []);
    },
  },
  {
    name: "pdf-to-image renders pages on a canvas into a ZIP of pictures with previews",
    async run(t) {
      const { page, panel, errors } = await openTool(t, "PDF", "PDF 转图片");
      await choose(page, pdf("i.pdf", await makePdf([{ colour: [1, 0, 0], text: "one" }, { colour: [0, 0, 1], text: "two" }])));
      await page.getByRole("button", { name: "i.pdf" }).waitFor();
      await page.getByLabel("缩放", { exact: true }).selectOption("1x");
      await page.getByRole("button", { name: "转换并打包 ZIP" }).click();
      await page.getByText("共 2 页，导出 2 张（示例尺寸 595×841）").waitFor();
      await page.getByText("第 2 页 · 595×841").waitFor();
      await t.screenshot(panel, "pdf-to-image");

      const zipped = await download(page, "转换并打包 ZIP");
      assert.equal(zipped.name, "pdf-images.zip");
      const zip = await JSZip.loadAsync(zipped.bytes);
      assert.deepEqual(Object.keys(zip.files), ["page-1.png", "page-2.png"]);
      const second = await zip.file("page-2.png").async("nodebuffer");
      assert.deepEqual(pictureSize(second, "p.png"), [595, 841]);
      assert.deepEqual(pixel(second, "p.png", 50, 50), [0, 0, 255]);
      assert.deepEqual(pixel(second, "p.png", 400, 780), [255, 255, 255]);

      await page.getByLabel("格式", { exact: true }).selectOption("jpeg");
      await page.getByLabel("页面范围", { exact: true }).fill("1");
      const jpeg = await download(page, "转换并打包 ZIP");
      const first = await (await JSZip.loadAsync(jpeg.bytes)).file("page-1.jpg").async("nodebuffer");
      assert.equal(first.subarray(0, 2).toString("hex"), "ffd8");
      assert.deepEqual(pictureSize(first, "p.jpg"), [595, 841]);
      assert.deepEqual(errors, []);
    },
  },
  {
    name: "pdf-reader shows one page at a time, zooms and exports the current page",
    async run(t) {
      const { page, panel, errors } = await openTool(t, "PDF", "PDF 阅读器");
      await choose(page, pdf("r.pdf", await makePdf([{ colour: [1, 0, 0] }, { colour: [0, 0.5, 0] }, { colour: [0, 0, 1], rotation: 90 }])));
      await page.getByRole("button", { name: "r.pdf（3 页）" }).waitFor();
      const image = (n) => page.getByRole("img", { name: `第 ${n} 页` });
      await image(1).waitFor();
      assert.equal(await image(1).evaluate((img) => img.naturalWidth), 595);
      await page.getByRole("button", { name: "下一页" }).click();
      await image(2).waitFor();
      await page.locator('input[type="range"]').fill("200");
      await page.getByText("200%").waitFor();
      await page.waitForFunction(() => document.querySelector('img[alt="第 2 页"]')?.naturalWidth === 1190);
      await t.screenshot(panel, "pdf-reader");

      const png = await download(page, "导出当前页 PNG");
      assert.equal(png.name, "page-2.png");
      assert.deepEqual(pictureSize(png.bytes, "p.png"), [1190, 1683]);
      assert.deepEqual(pixel(png.bytes, "p.png", 100, 100), [0, 128, 0]);

      await page.getByLabel("页码", { exact: true }).fill("3");
      await image(3).waitFor();
      // A page stored turned shows turned.
      await page.waitForFunction(() => document.querySelector('img[alt="第 3 页"]')?.naturalWidth === 1683);
      assert.deepEqual(errors, []);
    },
  },
];
