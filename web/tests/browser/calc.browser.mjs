// The calculator tools in Chromium, opened from the tools panel: one tool of each group worked
// through real input, with a screenshot of each.
import assert from "node:assert/strict";

/** Opens the tools panel at a sub-group of 计算与换算 and opens one of its tools. */
async function openCalcTool(t, subGroup, name) {
  const page = await t.openPage();
  await page.getByRole("button", { name: "常用工具" }).click();
  const panel = page.getByRole("region", { name: "效率工具" });
  await panel.waitFor();
  await page.getByRole("navigation", { name: "工具方向" }).getByRole("button", { name: subGroup }).click();
  await page.locator(`[data-tool-id] button:has-text("${name}")`).first().click();
  await page.getByRole("heading", { name }).waitFor();
  return { page, panel };
}

const result = (page, name = "结果") => page.getByRole("status", { name });

export default [
  {
    name: "单位换算 converts a temperature and swaps the units",
    async run(t) {
      const { page, panel } = await openCalcTool(t, "单位与比例", "单位换算");
      await page.getByRole("group", { name: "类别" }).getByRole("button", { name: "温度" }).click();
      await page.getByRole("textbox", { name: "数值" }).fill("100");
      assert.equal(await result(page).textContent(), "212");
      await page.getByRole("button", { name: "交换单位" }).click();
      assert.equal(await page.getByRole("textbox", { name: "数值" }).inputValue(), "212");
      assert.equal(await result(page).textContent(), "100");
      await t.screenshot(panel, "calc-unit-convert");
    },
  },
  {
    name: "分期真实利率 finds the real rate and copies the conclusion",
    async run(t) {
      const { page, panel } = await openCalcTool(t, "财务计算", "分期真实利率");
      await page.context().grantPermissions(["clipboard-read", "clipboard-write"]);
      assert.match(await result(page).textContent(), /真实年化 \(APR\)：13\.0342%/);
      await page.getByRole("button", { name: "复制结论" }).click();
      await page.getByText("已复制").waitFor();
      assert.match(await page.evaluate(() => navigator.clipboard.readText()), /^每期还款 1072\.00 元，总手续费 864\.00 元/);
      await t.screenshot(panel, "calc-installment");
    },
  },
  {
    name: "每日热量 follows the activity factor",
    async run(t) {
      const { page, panel } = await openCalcTool(t, "健康计算", "每日热量");
      assert.match(await result(page).textContent(), /TDEE：2556 kcal\/天/);
      await page.getByRole("group", { name: "活动系数" }).getByRole("button", { name: "高度 1.725" }).click();
      assert.match(await result(page).textContent(), /^BMR 1649 × 1\.725/);
      await t.screenshot(panel, "calc-tdee");
    },
  },
  {
    name: "普通计算器 takes the keyboard",
    async run(t) {
      const { page, panel } = await openCalcTool(t, "四则运算", "普通计算器");
      const display = page.getByRole("status", { name: "显示" });
      await page.getByRole("button", { name: "7" }).click();
      await page.keyboard.type("+3*4");
      await page.keyboard.press("Enter");
      assert.equal(await display.textContent(), "40");
      await page.keyboard.type("1/3=");
      assert.equal(await display.textContent(), "0.3333333333");
      await page.keyboard.press("Backspace");
      assert.equal(await display.textContent(), "0.3333333333", "a result is not edited");
      await t.screenshot(panel, "calc-calculator");
    },
  },
];
