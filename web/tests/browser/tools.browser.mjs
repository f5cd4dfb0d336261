// The tools panel in Chromium: in the application, and on a harness page (with clipboard access)
// where the real JSON tool takes a prefill and copies, and whose "zip" entry is a sample file tool
// built from the kit (file picking, download, a library chunk).
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { serveToolsHarness } from "./toolsHarness.mjs";

// The tools' heavy libraries: the chunks the build's table names (vite.config.ts), not any other
// chunk that happens to be called "lib" (the chat's Markdown renderer, loaded ahead with the panels).
const LIBRARY_NAMES = [...readFileSync(new URL("../../vite.config.ts", import.meta.url), "utf8").matchAll(/"(lib-[a-z-]+)":/g)].map((m) => m[1]);
const LIBRARY_CHUNK = new RegExp(`/assets/(${LIBRARY_NAMES.join("|")})-[\\w-]+\\.m?js$`);
const libraryRequests = (urls) => urls.filter((u) => LIBRARY_CHUNK.test(new URL(u).pathname));

function recordRequests(page) {
  const urls = [];
  page.on("request", (request) => urls.push(request.url()));
  return urls;
}

const rowIds = (page) =>
  page.evaluate(() => Array.from(document.querySelectorAll("[data-tool-id]"), (row) => row.getAttribute("data-tool-id")));

/** Clicks a tool's row by its name (the row's main button starts with it). */
const openTool = (page, name) => page.locator(`[data-tool-id] button:has-text("${name}")`).first().click();

export default [
  {
    name: "opens from the bar, searches, opens a tool and returns, fetching no library chunk",
    async run(t) {
      const page = await t.openPage();
      const urls = recordRequests(page);
      await page.getByRole("button", { name: "常用工具" }).click();
      const panel = page.getByRole("region", { name: "效率工具" });
      await panel.waitFor();
      assert.deepEqual(await rowIds(page), ["unit-convert", "percent", "data-size", "ratio", "angle", "cooking"]);

      const search = page.getByRole("searchbox", { name: "搜索工具" });
      await page.waitForFunction(() => document.activeElement?.getAttribute("type") === "search");
      await search.fill("pdf");
      assert.equal((await rowIds(page)).length, 10);
      await search.fill("长度");
      assert.deepEqual(await rowIds(page), ["unit-convert"]);

      await openTool(page, "单位换算");
      await page.getByRole("heading", { name: "单位换算" }).waitFor();
      await page.locator("[data-tool-slug] > *").first().waitFor();
      await t.screenshot(panel, "tools-open-tool");
      await page.getByRole("button", { name: "返回列表" }).click();
      assert.equal(await search.inputValue(), "长度");

      await search.fill("");
      await page.getByRole("navigation", { name: "工具分类" }).getByRole("button", { name: "文档与格式" }).click();
      await page.getByRole("navigation", { name: "工具方向" }).getByRole("button", { name: "PDF 工具" }).click();
      await page.waitForFunction(() => document.querySelector("[data-tool-id]")?.getAttribute("data-tool-id") === "pdf-merge");
      await t.screenshot(panel, "tools-list");
      await openTool(page, "PDF 合并");
      await page.getByRole("heading", { name: "PDF 合并" }).waitFor();
      await page.locator("[data-tool-slug] > *").first().waitFor();
      assert.deepEqual(libraryRequests(urls), []);
    },
  },
  {
    name: "the JSON tool's prefill from the clipboard and copy read back; a sample file tool's download and library loaded on first use",
    async run(t) {
      const harness = await serveToolsHarness();
      const context = await t.browser.newContext({
        viewport: { width: 1080, height: 684 },
        permissions: ["clipboard-read", "clipboard-write"],
        acceptDownloads: true,
      });
      try {
        const page = await context.newPage();
        page.on("pageerror", (error) => console.error(`    page error: ${error.message}`));
        const urls = recordRequests(page);
        await page.goto(harness.origin);
        await page.getByRole("searchbox", { name: "搜索工具" }).waitFor();

        // A JSON text on the clipboard becomes the JSON tool's input.
        const copied = ' {"b":[1,2],"a":"中"}\n';
        await page.evaluate((text) => navigator.clipboard.writeText(text), copied);
        await page.getByRole("searchbox", { name: "搜索工具" }).fill("json");
        await openTool(page, "JSON 格式化");
        const input = page.getByRole("textbox", { name: "JSON" });
        await input.waitFor();
        assert.equal(await input.inputValue(), copied);

        await page.getByRole("button", { name: "格式化" }).click();
        await page.getByRole("button", { name: "复制" }).click();
        await page.getByText("已复制").waitFor();
        await t.screenshot(page.getByRole("region", { name: "效率工具" }), "tools-json");
        const expected = JSON.stringify({ b: [1, 2], a: "中" }, null, 2);
        assert.equal(await page.evaluate(() => navigator.clipboard.readText()), expected);
        await page.getByRole("button", { name: "返回列表" }).click();

        // Prose on the clipboard: the tool starts empty.
        await page.evaluate(() => navigator.clipboard.writeText("随便一句话"));
        await openTool(page, "JSON 格式化");
        await input.waitFor();
        assert.equal(await input.inputValue(), "");
        await page.getByRole("button", { name: "返回列表" }).click();
        assert.deepEqual(libraryRequests(urls), []);

        // The file tool: pick two files, pack them, capture the download.
        await page.getByRole("searchbox", { name: "搜索工具" }).fill("zip");
        await openTool(page, "ZIP 压缩解压");
        await page.getByRole("button", { name: "打包下载" }).click();
        await page.getByRole("alert").filter({ hasText: "请先选择文件" }).waitFor();
        assert.deepEqual(libraryRequests(urls), [], "the archive library loads only when packing");

        await page.locator('input[type="file"]').setInputFiles([
          { name: "note.txt", mimeType: "text/plain", buffer: Buffer.from("你好，Vantu") },
          { name: "data.csv", mimeType: "text/csv", buffer: Buffer.from("a,b\n1,2\n") },
        ]);
        await page.getByRole("button", { name: "note.txt" }).waitFor();
        const [download] = await Promise.all([page.waitForEvent("download"), page.getByRole("button", { name: "打包下载" }).click()]);
        assert.equal(download.suggestedFilename(), "vantu.zip");
        const bytes = readFileSync(await download.path());
        assert.equal(bytes.subarray(0, 2).toString("latin1"), "PK");
        assert.ok(bytes.includes(Buffer.from("note.txt")) && bytes.includes(Buffer.from("data.csv")));
        await page.getByText("已打包 2 个文件").waitFor();
        assert.equal(await page.getByRole("alert").count(), 0, "the new action cleared the error line");

        const libraries = libraryRequests(urls).map((u) => new URL(u).pathname.split("/").pop());
        assert.equal(libraries.length, 1, `library chunks fetched: ${libraries.join(", ")}`);
        assert.match(libraries[0], /^lib-jszip/);
      } finally {
        await context.close();
        harness.close();
      }
    },
  },
];
