// The codec tools in Chromium: a token on the clipboard reaches the JWT tool when it opens, the
// copy is read back from the real clipboard, and the garbled-text repair uses the browser's GBK.
import assert from "node:assert/strict";
import { openTool, openToolsPanel, toolPanel } from "./toolScreens.mjs";

export default [
  {
    name: "JWT from the clipboard, copy read back; GBK text read as Latin-1 is repaired",
    async run(t) {
      const page = await openToolsPanel(t);
      await page.context().grantPermissions(["clipboard-read", "clipboard-write"]);
      const part = (value) => Buffer.from(JSON.stringify(value)).toString("base64url");
      const token = `${part({ alg: "HS256" })}.${part({ sub: "张三", exp: 1893456000 })}.c2ln`;
      await page.evaluate((text) => navigator.clipboard.writeText(text), token);

      await openTool(page, "JWT 解码");
      assert.equal(await page.getByPlaceholder("粘贴 JWT").inputValue(), token);
      await page.getByRole("button", { name: "解码" }).click();
      await page.getByText(/^过期时间（exp）：/).waitFor();
      await page.getByRole("button", { name: "复制" }).nth(1).click();
      await page.getByText("已复制 Payload").waitFor();
      assert.equal(await page.evaluate(() => navigator.clipboard.readText()), '{\n  "sub": "张三",\n  "exp": 1893456000\n}');

      await openTool(page, "乱码修复");
      await page.getByPlaceholder("例如 ä¸æ–‡ 或 ÖÐÎÄ").fill("ÖÐÎÄÂÒÂë");
      const best = page.getByRole("listitem").first();
      assert.match(await best.innerText(), /^gbk · 分数 100\.0/);
      assert.match(await best.innerText(), /中文乱码/);
      assert.equal(await page.getByText("无法可靠还原").count(), 0);
      await t.screenshot(toolPanel(page), "tools-codec-garble");
    },
  },
];
