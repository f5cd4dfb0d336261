// The password and random tools in Chromium's Web Crypto: a password on opening, a seeded shuffle.
import assert from "node:assert/strict";
import { openTool, openToolsPanel, toolPanel } from "./toolScreens.mjs";

export default [
  {
    name: "a password on opening with its strength; the seeded shuffle's order",
    async run(t) {
      const page = await openToolsPanel(t);
      await openTool(page, "密码生成");
      const password = page.getByRole("status", { name: "密码" });
      assert.match(await password.innerText(), /^[A-Za-z0-9]{16}$/);
      await page.getByRole("switch", { name: "符号" }).click();
      await page.getByRole("button", { name: "生成" }).click();
      assert.match(await password.innerText(), /^[A-Za-z0-9!@#$%^&*()\-_=+[\]{}|;:,.<>?]{16}$/);
      await page.getByText("强度：较强").waitFor();
      await t.screenshot(toolPanel(page), "tools-random-password");

      await openTool(page, "随机排序");
      await page.getByLabel("可复现种子（数字，留空=真随机）").fill("42");
      await page.getByRole("button", { name: "洗牌" }).click();
      assert.equal(await page.getByRole("status", { name: "结果" }).innerText(), "苹果\n西瓜\n橙子\n香蕉\n葡萄");
      await page.getByText("输出 5 条").waitFor();
    },
  },
];
