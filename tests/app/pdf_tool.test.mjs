// The PDF tools that need pdf.js inside the real window: the bar opens the tools panel, the panel
// opens "PDF 转文本" and then "PDF 阅读器", each is handed a PDF, and pdf.js (with its worker served
// from the embedded assets) reads the text and renders the pages in WebKit. Clicks are real pointer clicks at the places the page reports; the file
// dialog, which a test cannot drive, is stood in for by the test hook's "files" probe, which
// gives the tool's file input the chosen file exactly as the dialog would.
import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { createRequire } from "node:module";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { appFixture } from "./fixture.mjs";
import { openToolsPanel, waitFor } from "./harness.mjs";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const { PDFDocument, StandardFonts } = createRequire(path.join(root, "web/package.json"))("pdf-lib");

async function textPdf(lines) {
  const doc = await PDFDocument.create();
  const font = await doc.embedFont(StandardFonts.Helvetica);
  for (const line of lines) doc.addPage([595.28, 841.89]).drawText(line, { x: 72, y: 720, size: 24, font });
  return Buffer.from(await doc.save());
}

describe("PDF tools in the window", () => {
  const app = appFixture();
  let x;
  let bar;

  app.setUp(async () => {
    x = await app.display();
    bar = app.bar();
    await bar.ready();
  });

  const clickOn = (selector, text) => bar.clickOn(selector, text);

  test("PDF 转文本 reads the text layer of a chosen PDF", async () => {
    await openToolsPanel(bar);
    await clickOn('nav[aria-label="工具分类"] button', "文档与格式");
    await clickOn('nav[aria-label="工具方向"] button', "PDF 工具");
    await clickOn('[data-tool-id="pdf-to-text"] button');
    await waitFor(() => bar.probe("rect", { selector: '[data-tool-slug="pdf-to-text"] input[type="file"]' }), { what: "the tool" });

    const pdf = await textPdf(["Hello from the window", "Second page"]);
    const chosen = await bar.probe("files", {
      selector: '[data-tool-slug="pdf-to-text"] input[type="file"]',
      files: [{ name: "window.pdf", type: "application/pdf", base64: pdf.toString("base64") }],
    });
    assert.equal(chosen, true);
    await waitFor(() => bar.probe("rect", { selector: "[data-tool-slug] button", text: "window.pdf" }), { what: "the chosen file's name" });
    await clickOn("[data-tool-slug] button", "提取文本");

    const text = await waitFor(
      async () => (await bar.probe("text", { selector: 'textarea[aria-label="提取结果"]' })) || null,
      { timeout: 30000, what: "the extracted text" },
    );
    assert.equal(text, "--- 第 1 页 ---\nHello from the window\n\n--- 第 2 页 ---\nSecond page");
    assert.equal(await bar.probe("text", { selector: '[data-tool-slug] [role="alert"]' }), null);
    assert.equal(await bar.probe("text", { selector: "[data-tool-slug] p", text: "已提取 2 / 2 页" }), "已提取 2 / 2 页");

    x.screenshot("pdf-to-text-window.png");
  });

  test("PDF 阅读器 renders the chosen page on the page's canvas", async () => {
    await clickOn("button", "返回列表");
    await clickOn('[data-tool-id="pdf-reader"] button');
    const input = '[data-tool-slug="pdf-reader"] input[type="file"]';
    await waitFor(() => bar.probe("rect", { selector: input }), { what: "the reader" });
    const pdf = await textPdf(["Reader page one", "Reader page two"]);
    assert.equal(await bar.probe("files", { selector: input, files: [{ name: "read.pdf", type: "application/pdf", base64: pdf.toString("base64") }] }), true);
    // Once decoded: until then the page's image stands in the page with no size.
    const shown = async (selector) => {
      const rect = await bar.probe("rect", { selector });
      return rect?.width > 0 ? rect : null;
    };
    const first = await waitFor(() => shown('img[alt="第 1 页"]'), { timeout: 30000, what: "page 1" });
    assert.deepEqual([Math.round(first.width), Math.round(first.height)], [595, 841]);
    await clickOn("[data-tool-slug] button", "下一页");
    await waitFor(() => shown('img[alt="第 2 页"]'), { timeout: 30000, what: "page 2" });
    assert.equal(await bar.probe("text", { selector: '[data-tool-slug] [role="alert"]' }), null);
    x.screenshot("pdf-reader-window.png");
  });
});
