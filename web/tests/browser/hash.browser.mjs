// The file hash tool in Chromium: a 300 MB file is hashed with progress shown and memory bounded,
// its digests match OpenSSL's (through Node), and files above 512 MB are refused.
import assert from "node:assert/strict";
import { createHash } from "node:crypto";
import { closeSync, mkdtempSync, openSync, rmSync, truncateSync, writeSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { openTool, openToolsPanel, toolPanel } from "./toolScreens.mjs";

const MB = 1000 * 1000;

/** A 300 MB file of varied bytes, and its digests. */
function bigFile(folder) {
  const file = path.join(folder, "大文件.bin");
  const md5 = createHash("md5");
  const sha256 = createHash("sha256");
  const block = Buffer.alloc(MB);
  const fd = openSync(file, "w");
  try {
    for (let i = 0; i < 300; i++) {
      for (let k = 0; k < block.length; k += 4) block.writeUInt32LE((i * 2654435761 + k * 40503) >>> 0, k);
      writeSync(fd, block);
      md5.update(block);
      sha256.update(block);
    }
  } finally {
    closeSync(fd);
  }
  return { file, md5: md5.digest("hex"), sha256: sha256.digest("hex") };
}

/** Records every progress text the tool shows, and samples the page's heap with its array buffers. */
async function watch(page) {
  await page.evaluate(() => {
    window.__progress = [];
    new MutationObserver(() => {
      const text = document.body.innerText.match(/进度 \d+%/)?.[0];
      if (text && window.__progress.at(-1) !== text) window.__progress.push(text);
    }).observe(document.body, { subtree: true, childList: true, characterData: true });
  });
  const cdp = await page.context().newCDPSession(page);
  const peaks = [];
  let sampling = true;
  const sampler = (async () => {
    while (sampling) {
      const heap = await cdp.send("Runtime.getHeapUsage");
      peaks.push(heap.usedSize + (heap.backingStorageSize ?? 0));
      await new Promise((resolve) => setTimeout(resolve, 25));
    }
  })();
  return {
    progress: () => page.evaluate(() => window.__progress),
    async stop() {
      sampling = false;
      await sampler;
      return Math.max(...peaks);
    },
  };
}

const resultRow = (page, label) => page.getByRole("listitem").filter({ hasText: new RegExp(`^${label} · \\d+ ms`) });

export default [
  {
    name: "file hash: a 300 MB file with progress and bounded memory, the large-file warning and the 512 MB cap",
    async run(t) {
      const folder = mkdtempSync(path.join(tmpdir(), "vantu-file-hash-"));
      try {
        const big = bigFile(folder);
        const tooBig = path.join(folder, "太大.iso");
        truncateSync(openAndClose(tooBig), 600 * MB);

        const page = await openToolsPanel(t);
        await openTool(page, "文件哈希");
        await page.locator('input[type="file"]').setInputFiles(big.file);
        await page.getByText("大文件.bin（286.10 MB）").waitFor();

        // MD5 alone: read in 4 MiB slices, so memory stays far below the file's size.
        await page.getByRole("button", { name: "SHA-256", exact: true }).click();
        const watcher = await watch(page);
        await page.getByRole("button", { name: "计算", exact: true }).click();
        await resultRow(page, "MD5").waitFor({ timeout: 120_000 });
        const peak = await watcher.stop();
        // Reading the whole file would hold all 300 MB at once; slices leave garbage for the collector.
        assert.ok(peak < 200 * MB, `heap and buffers peaked at ${Math.round(peak / MB)} MB`);
        const progress = await watcher.progress();
        assert.equal(progress.at(-1), "进度 100%");
        assert.ok(progress.some((p) => p !== "进度 0%" && p !== "进度 100%"), `progress shown: ${progress.join(", ")}`);
        assert.ok(progress.length >= 10, `progress shown: ${progress.join(", ")}`);
        assert.match(await resultRow(page, "MD5").innerText(), new RegExp(big.md5));
        assert.equal(await page.getByRole("alert").count(), 0);

        // With SHA-256 too: the warning, and both digests.
        await page.getByRole("button", { name: "SHA-256", exact: true }).click();
        await page.getByRole("button", { name: "计算", exact: true }).click();
        await resultRow(page, "SHA-256").waitFor({ timeout: 120_000 });
        assert.match(await resultRow(page, "MD5").innerText(), new RegExp(big.md5));
        assert.match(await resultRow(page, "SHA-256").innerText(), new RegExp(big.sha256));
        await page.getByRole("alert").filter({ hasText: "大文件建议只算 MD5" }).waitFor();
        await t.screenshot(toolPanel(page), "tools-hash-file");

        await page.locator('input[type="file"]').setInputFiles(tooBig);
        await page.getByText("太大.iso（572.20 MB）").waitFor();
        await page.getByRole("button", { name: "计算", exact: true }).click();
        await page.getByRole("alert").filter({ hasText: "文件超过 512MB，请缩小后再算" }).waitFor();
        assert.equal(await page.getByRole("listitem").count(), 0);
      } finally {
        rmSync(folder, { recursive: true, force: true });
      }
    },
  },
];

function openAndClose(file) {
  closeSync(openSync(file, "w"));
  return file;
}
