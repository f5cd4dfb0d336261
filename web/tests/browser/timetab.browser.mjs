import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const fakeBridgeSource = readFileSync(path.join(here, "fakeBridge.js"), "utf8");
const SIGNED_IN = { uid: "u-1", email: "ada@example.com", isNewUser: false };
// Wednesday 2026-03-11, 10:05 in Shanghai.
const NOW = new Date("2026-03-11T10:05:00+08:00");

const countdownOf = (fields) => ({
  uid: "u-1",
  category: "work",
  notes: "",
  createdAt: "2026-01-01T00:00:00.000Z",
  updatedAt: "2026-01-01T00:00:00.000Z",
  ...fields,
});

/** In the page: countdowns answered from a list that creations and updates change. */
function countdownCloud(initial) {
  const items = initial;
  let next = 0;
  const bridge = window.__vantuTestBridge;
  window.__countdownLog = [];
  window.__vantuTestBridge = {
    async invoke(cmd, args) {
      if (cmd !== "manage_countdowns") return bridge.invoke(cmd, args);
      window.__vantuCalls.push({ cmd, args });
      window.__countdownLog.push(args);
      if (args.action === "list") return { items: JSON.parse(JSON.stringify(items)) };
      if (args.action === "create") {
        const item = { ...args, id: `k-${++next}`, uid: "u-1", createdAt: "", updatedAt: "" };
        items.push(item);
        return { item };
      }
      if (args.action === "update") {
        const item = items.find((c) => c.id === args.id);
        Object.assign(item, { targetDate: args.targetDate });
        return { item };
      }
      return { ok: true };
    },
  };
}

/** A signed-in page in Shanghai at a fixed moment, with the time tab open. */
async function openTimeTab(t, countdowns) {
  const context = await t.browser.newContext({ viewport: { width: 466, height: 900 }, timezoneId: "Asia/Shanghai", locale: "zh-CN", deviceScaleFactor: 1 });
  const page = await context.newPage();
  page.on("pageerror", (error) => console.error(`    page error: ${error.message}`));
  await page.clock.install({ time: NOW });
  await page.exposeFunction("__vantuSetWindowSize", (size) => page.setViewportSize({ width: Math.round(size.width), height: Math.round(size.height) }));
  const answers = {
    auth_get_current_user: SIGNED_IN,
    get_memos: {
      items: [{ id: "m-1", uid: "u-1", content: "交周报", isTodo: true, isDone: false, intentType: "todo", intentTags: [], aiProcessedAt: null, dueDate: "2026-03-12", goalId: null, createdAt: "2026-03-01T00:00:00.000Z", updatedAt: "2026-03-01T00:00:00.000Z" }],
      hasMore: false,
    },
  };
  await page.addInitScript({ content: `window.__vantuAnswers = ${JSON.stringify(answers)};\n${fakeBridgeSource}` });
  await page.addInitScript(countdownCloud, countdowns);
  await page.goto(`${t.origin}/`);
  await page.getByRole("button", { name: "账户" }).waitFor();
  await page.getByRole("button", { name: /^正事/ }).click();
  const panel = page.getByRole("region", { name: "笔记本" });
  await panel.getByRole("tab", { name: "时间" }).click();
  await panel.getByRole("region", { name: "今天" }).waitFor();
  return { context, page, panel };
}

const card = (panel, name) => panel.getByRole("region", { name });

export default [
  {
    name: "every card of the time tab at a fixed day, with a screenshot of each",
    async run(t) {
      const { context, page, panel } = await openTimeTab(t, [
        countdownOf({ id: "k-w", title: "周末值班", recurrence: "weekly", rule: { weekday: 5, endWeekday: 1 }, targetDate: "2026-03-06" }),
        countdownOf({ id: "k-o", title: "体检", recurrence: "once", rule: { date: "2026-03-11" }, targetDate: "2026-03-11", category: "personal" }),
      ]);
      try {
        await card(panel, "提醒事件").getByText("周末值班").waitFor();
        assert.match(await card(panel, "今天").innerText(), /2026-03-11 星期三[\s\S]*农历 正月廿三[\s\S]*下一节气 春分（03-20）/);
        assert.match(await card(panel, "节假日").innerText(), /下一假 清明节 · 还有 24 天 04-04–04-06/);
        assert.match(await card(panel, "提醒事件").innerText(), /体检[\s\S]*就是今天/);
        assert.match(await card(panel, "待办提醒").innerText(), /交周报[\s\S]*03-12 · 明天到期/);
        // The weekly one was rolled forward to the coming Friday.
        await page.waitForFunction(() => window.__countdownLog.some((a) => a.action === "update"));
        assert.deepEqual(
          await page.evaluate(() => window.__countdownLog.filter((a) => a.action !== "list")),
          [{ action: "update", uid: "u-1", id: "k-w", targetDate: "2026-03-13" }],
        );
        for (const name of ["工作日计算", "时区对照", "本周 / 本季"]) await card(panel, name).getByRole("button", { name: /展开/ }).click();
        await card(panel, "时区对照").getByRole("button", { name: "东京" }).click();
        const clockRows = () => card(panel, "时区对照").getByRole("listitem").evaluateAll((rows) => rows.map((r) => r.textContent));
        assert.deepEqual(await clockRows(), ["北京03/11周三 10:05", "纽约03/10周二 22:05", "伦敦03/11周三 02:05", "东京03/11周三 11:05"]);
        // The clock moves on by itself.
        await page.clock.runFor(60_000);
        await page.waitForFunction(() => document.body.textContent.includes("北京03/11周三 10:06"));
        await page.mouse.move(5, 5);
        for (const name of ["今天", "节假日", "提醒事件", "待办提醒", "工作日计算", "时区对照", "本周 / 本季"]) {
          await t.screenshot(card(panel, name), `timetab-${["today", "holidays", "countdowns", "todos", "calculator", "clock", "week"][["今天", "节假日", "提醒事件", "待办提醒", "工作日计算", "时区对照", "本周 / 本季"].indexOf(name)]}`);
        }
      } finally {
        await context.close();
      }
    },
  },
  {
    name: "the editor and the calculator work from the keyboard",
    async run(t) {
      const { context, page, panel } = await openTimeTab(t, []);
      try {
        const countdowns = card(panel, "提醒事件");
        await countdowns.getByRole("button", { name: "添加一条" }).click();
        const title = countdowns.getByPlaceholder("名称，如 季度报税");
        await title.focus();
        await page.keyboard.type("发薪");
        // Chips and choices take the keyboard: Enter picks a chip, typing picks a day.
        await countdowns.getByRole("group", { name: "重复" }).getByRole("button", { name: "每月" }).focus();
        await page.keyboard.press("Enter");
        await countdowns.getByRole("combobox", { name: "开始日" }).focus();
        await page.keyboard.type("15");
        assert.equal(await countdowns.getByRole("combobox", { name: "开始日" }).inputValue(), "15");
        await title.focus();
        await page.keyboard.press("Enter");
        await countdowns.getByRole("listitem", { name: "发薪" }).waitFor();
        assert.match(await countdowns.getByRole("listitem", { name: "发薪" }).innerText(), /每月 15 号[\s\S]*03-15 · 还有 4 天/);
        await page.waitForFunction(() => window.__countdownLog.some((a) => a.action === "create"));
        assert.deepEqual(
          await page.evaluate(() => window.__countdownLog.filter((a) => a.action === "create")),
          [{ action: "create", uid: "u-1", title: "发薪", targetDate: "2026-03-15", category: "personal", recurrence: "monthly", rule: { day: 15, endDay: null }, notes: "" }],
        );

        const calculator = card(panel, "工作日计算");
        await calculator.getByRole("button", { name: /展开/ }).focus();
        await page.keyboard.press("Enter");
        await calculator.getByLabel("目标日").fill("2026-04-08");
        await calculator.getByRole("button", { name: "计算", exact: true }).focus();
        await page.keyboard.press("Enter");
        await calculator.getByText("工作日约 19 天").waitFor();
        await calculator.getByLabel("工作日数").focus();
        await page.keyboard.press("Control+A");
        await page.keyboard.type("0");
        await calculator.getByRole("button", { name: "推算", exact: true }).focus();
        await page.keyboard.press("Space");
        await calculator.getByText("请输入正整数 N").waitFor();
        await page.mouse.move(5, 5);
        await t.screenshot(countdowns, "timetab-countdowns-added");
        await t.screenshot(calculator, "timetab-calculator-keyboard");
      } finally {
        await context.close();
      }
    },
  },
];
