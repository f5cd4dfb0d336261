// The text, comparison, Markdown, clock and date tools in Chromium, opened from the tools panel:
// one screenshot per group, and the heavy libraries fetched only by the tools that need them.
import assert from "node:assert/strict";
import { openTool } from "./toolScreens.mjs";

const libraryRequests = (urls, name) => urls.filter((u) => new RegExp(`/assets/lib-${name}-[^/]*\\.js$`).test(new URL(u).pathname));

async function openPanel(t) {
  const page = await t.openPage();
  const urls = [];
  page.on("request", (request) => urls.push(request.url()));
  await page.getByRole("button", { name: "常用工具" }).click();
  const panel = page.getByRole("region", { name: "效率工具" });
  await panel.waitFor();
  return { page, panel, urls };
}

export default [
  {
    name: "date tools: only 农历公历转换 fetches the lunar library",
    async run(t) {
      const { page, panel, urls } = await openPanel(t);
      for (const name of ["日期差 / 时区", "日期计算", "日期加减", "周数 / 季度", "年龄计算"]) {
        await openTool(page, name);
      }
      await openTool(page, "工作日计算");
      await page.getByRole("button", { name: "区间统计" }).click();
      await page.getByText("工作日 3 天 · 休息日 8 天").waitFor();
      await t.screenshot(panel, "tools-date-workday");
      assert.deepEqual(libraryRequests(urls, "lunar"), []);

      await openTool(page, "农历公历转换");
      await page.getByText("农历：2024年正月初一").waitFor();
      assert.equal(libraryRequests(urls, "lunar").length, 1);
    },
  },
  {
    name: "text tools: Chinese conversion and pinyin load their own libraries on first use",
    async run(t) {
      const { page, panel, urls } = await openPanel(t);
      await openTool(page, "字数统计");
      await page.getByRole("textbox", { name: "文本" }).fill("你好 world 123");
      await page.getByLabel("UTF-8 字节").filter({ hasText: "16" }).waitFor();
      await openTool(page, "繁简转换");
      await page.waitForFunction(() => document.querySelector('textarea[aria-label="输出"]')?.value === "漢字軟件開發，雲計算與機器學習。");
      await t.screenshot(panel, "tools-text-tradsimp");
      assert.equal(libraryRequests(urls, "opencc").length, 1);
      assert.deepEqual(libraryRequests(urls, "pinyin"), []);

      await openTool(page, "汉字转拼音");
      await page.getByRole("button", { name: "转换", exact: true }).click();
      await page.waitForFunction(() => document.querySelector('textarea[id][readonly]')?.value === "hàn zì ruǎn jiàn kāi fā");
      assert.equal(libraryRequests(urls, "pinyin").length, 1);
    },
  },
  {
    name: "comparison tools: a line diff in colour",
    async run(t) {
      const { page, panel } = await openPanel(t);
      await openTool(page, "Diff 对比");
      await page.getByRole("textbox", { name: "原文" }).fill("第一行\n第二行\n第三行\n");
      await page.getByRole("textbox", { name: "对照" }).fill("第一行\n第二行改\n第三行\n");
      await page.getByRole("button", { name: "对比" }).click();
      const removed = page.locator('[data-kind="remove"]');
      assert.equal(await removed.textContent(), "- 第二行\n");
      const [red, green] = await Promise.all([
        removed.evaluate((el) => getComputedStyle(el).color),
        page.locator('[data-kind="add"]').evaluate((el) => getComputedStyle(el).color),
      ]);
      assert.notEqual(red, green);
      await t.screenshot(panel, "tools-compare-diff");
    },
  },
  {
    name: "Markdown tools: a bordered GFM table without raw HTML, and HTML back to Markdown",
    async run(t) {
      const { page, panel } = await openPanel(t);
      await openTool(page, "Markdown 预览");
      await page.getByRole("textbox", { name: "Markdown" }).fill("# 周报\n\n| 项 | 数 |\n| --- | --- |\n| 甲 | 1 |\n\n<img src=x onerror=alert(1)>");
      const preview = page.getByRole("region", { name: "预览" });
      await preview.locator("td").first().waitFor();
      assert.notEqual(await preview.locator("td").first().evaluate((el) => getComputedStyle(el).borderTopStyle), "none");
      assert.equal(await preview.locator("img").count(), 0);
      await t.screenshot(panel, "tools-markdown-preview");

      await openTool(page, "Markdown ↔ HTML");
      await page.getByRole("button", { name: "HTML → Markdown" }).click();
      await panel.getByRole("textbox", { name: "输入", exact: true }).fill("<ul><li>一</li><li>二</li></ul>");
      await page.getByRole("button", { name: "转换" }).click();
      await page.waitForFunction(() => document.querySelector('textarea[readonly]')?.value === "- 一\n- 二");
    },
  },
  {
    name: "clock tools: the meeting planner and the timer",
    async run(t) {
      const { page, panel } = await openPanel(t);
      await openTool(page, "跨时区会议");
      await page.getByLabel("基准日期").fill("2026-01-15");
      await page.getByText("无完全共同时段；以下为 ≥ 2/3 城市重合（共 10 段）").waitFor();
      await t.screenshot(panel, "tools-clock-meeting");
      await openTool(page, "倒计时 / 计时器");
      await page.getByRole("button", { name: "开始" }).click();
      await page.waitForFunction(() => document.querySelector('output[aria-label="计时"]')?.textContent !== "01:00");
      await page.getByRole("button", { name: "暂停" }).click();
    },
  },
];
