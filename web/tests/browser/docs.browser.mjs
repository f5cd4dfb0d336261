// The pictures-to-PDF tool in Chromium: pictures painted on a canvas in the page are chosen,
// re-encoded on the page's canvas as JPEG over white and written by the tool's own PDF writer;
// qpdf, pdfinfo and pdfimages read the result.
import assert from "node:assert/strict";
import { choose, download, openTool, pdfImages, pixel, readWith } from "./fileTools.mjs";

/** A picture painted on a canvas in the page: a red square on a transparent (PNG) or blue (JPEG) ground. */
async function painted(page, width, height, type) {
  const dataUrl = await page.evaluate(
    ({ width, height, type }) => {
      const canvas = document.createElement("canvas");
      canvas.width = width;
      canvas.height = height;
      const context = canvas.getContext("2d");
      if (type === "image/jpeg") {
        context.fillStyle = "#0000ff";
        context.fillRect(0, 0, width, height);
      }
      context.fillStyle = "#ff0000";
      context.fillRect(0, 0, width / 2, height / 2);
      return canvas.toDataURL(type, 0.9);
    },
    { width, height, type },
  );
  return Buffer.from(dataUrl.split(",")[1], "base64");
}

export default [
  {
    name: "image-pdf writes canvas-made pictures into a PDF the PDF readers accept, one page each",
    async run(t) {
      const { page, panel, errors } = await openTool(t, "PDF", "图片 → PDF");
      const png = await painted(page, 40, 30, "image/png");
      const jpeg = await painted(page, 30, 40, "image/jpeg");
      await choose(page, [
        { name: "wide.png", mimeType: "image/png", buffer: png },
        { name: "tall.jpg", mimeType: "image/jpeg", buffer: jpeg },
        { name: "broken.png", mimeType: "image/png", buffer: Buffer.from("no picture") },
      ]);
      await page.getByRole("alert").filter({ hasText: "无法读取「broken.png」" }).waitFor();
      await page.getByText("40×30 · ").waitFor();
      await page.getByText("30×40 · ").waitFor();
      await t.screenshot(panel, "image-pdf");

      const saved = await download(page, "生成 PDF 并下载");
      assert.equal(saved.name, "images.pdf");
      await page.getByText("已生成并下载（不上传，PDF 在本机生成）").waitFor();
      assert.equal(readWith(saved.bytes, "out.pdf", "qpdf", ["--check"]).status, 0);
      const info = readWith(saved.bytes, "out.pdf", "pdfinfo", ["-f", "1", "-l", "2"]).out;
      assert.match(info, /Page\s+1 size:\s+841\.89 x 595\.28 pts/);
      assert.match(info, /Page\s+2 size:\s+595\.28 x 841\.89 pts/);
      const images = readWith(saved.bytes, "out.pdf", "pdfimages", ["-list"])
        .out.split("\n")
        .slice(2)
        .filter((l) => l.trim())
        .map((l) => l.trim().split(/\s+/));
      assert.deepEqual(
        images.map(([pageNo, , , w, h, colour, , , enc]) => [pageNo, w, h, colour, enc]),
        [
          ["1", "40", "30", "rgb", "jpeg"],
          ["2", "30", "40", "rgb", "jpeg"],
        ],
      );
      // The transparent ground of the PNG became white: the picture's pixels read back from the PDF.
      const [wide] = pdfImages(saved.bytes);
      const near = (got, want) => got.every((v, i) => Math.abs(v - want[i]) <= 16);
      assert.ok(near(pixel(wide.bytes, wide.name, 30, 22), [255, 255, 255]), `ground ${pixel(wide.bytes, wide.name, 30, 22)}`);
      assert.ok(near(pixel(wide.bytes, wide.name, 5, 5), [255, 0, 0]), `square ${pixel(wide.bytes, wide.name, 5, 5)}`);
      assert.deepEqual(errors, []);
    },
  },
];
