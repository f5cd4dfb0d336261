import assert from "node:assert/strict";

const SIGNED_IN = { uid: "u-1", email: "ada@example.com", isNewUser: false };

const MARKDOWN_REPLY = [
  "## 本周重点",
  "",
  "| 事项 | 投入 | 价值 | 截止 | 负责人 | 备注说明很长很长很长 |",
  "| --- | --- | --- | --- | --- | --- |",
  "| 写周报 | 2h | 低 | 周五 | 我自己 | 可以砍掉或者交给别人去做 |",
  "| 客户方案 | 6h | 高 | 周三 | 我自己 | 这是唯一真正推进目标的事情 |",
  "",
  "行内 `npm run build`，以及代码：",
  "",
  "```ts",
  "const focus = tasks.filter((t) => t.value === \"高\");",
  "```",
  "",
  "参考 [官方指南](https://example.com/guide) 与 [不安全链接](javascript:alert(1))，<b>原样文字</b>。",
].join("\n");

const ACTIONS = [
  { type: "complete_todo", memoId: "m-1", label: "写周报" },
  { type: "delete_todo", memoId: "m-2", label: "整理桌面" },
  { type: "rewrite_goal", goalId: "g-1", draftTitle: "Q1 签下 3 个客户" },
];

/**
 * Makes chat_with_ai answer from the page: the opening insight at once, chat turns from a queue;
 * a turn answered "$hold" waits until window.__releaseChat(answer) is called.
 */
async function scriptChat(page, replies) {
  await page.evaluate((queue) => {
    const real = window.__vantuTestBridge.invoke;
    window.__chatQueue = queue;
    window.__vantuTestBridge.invoke = (cmd, args) => {
      if (cmd !== "chat_with_ai") return real(cmd, args);
      window.__vantuCalls.push({ cmd, args });
      if (args.action === "openingInsight")
        return Promise.resolve({ ok: true, insight: "这周你在三个项目间来回切换。", question: "哪一个可以先停下？" });
      if (args.action !== "chat") return Promise.resolve({ ok: true });
      const next = window.__chatQueue.shift() ?? { ok: true, reply: "好的" };
      if (next !== "$hold") return Promise.resolve(next);
      return new Promise((resolve) => (window.__releaseChat = resolve));
    };
  }, replies);
}

const chatCalls = async (t, page, action) =>
  (await t.calls(page)).filter((c) => c.cmd === "chat_with_ai" && c.args.action === action).map((c) => c.args);

async function openChat(page) {
  await page.getByRole("button", { name: "与我对话", exact: true }).click();
  await page.locator('section[aria-label="教练对话"]').waitFor();
}

async function send(page, text) {
  const box = page.locator('[data-vantu-chat-composer="panel"]');
  await box.fill(text);
  await box.press("Enter");
}

async function settle(page) {
  await page.mouse.move(5, 300);
  await page.waitForTimeout(400); // entry animations
}

export default [
  ...["light", "dark"].map((colorScheme) => ({
    name: `renders a reply's Markdown, safe links and action buttons (${colorScheme})`,
    async run(t) {
      const page = await t.openPage({ colorScheme, answers: { auth_get_current_user: SIGNED_IN, get_bookmarks: { items: [] } } });
      await scriptChat(page, [{ ok: true, reply: MARKDOWN_REPLY, actions: ACTIONS, scene: "plan" }]);
      await openChat(page);
      await page.getByText("这周你在三个项目间来回切换。").waitFor();
      await settle(page);
      await t.screenshot(page, `chat-opening-${colorScheme}`);

      await send(page, "帮我看看这周怎么排");
      const bubble = page.locator('[data-chat-role="assistant"]').last();
      await bubble.getByRole("heading", { name: "本周重点" }).waitFor();

      // The wide table scrolls inside the bubble instead of widening it.
      const table = await bubble.locator(".vantu-chat-table").evaluate((e) => ({
        scroll: e.scrollWidth,
        client: e.clientWidth,
        overflow: getComputedStyle(e).overflowX,
      }));
      assert.equal(table.overflow, "auto");
      assert.ok(table.scroll > table.client, `the table fits: ${JSON.stringify(table)}`);
      const bubbleBox = await bubble.boundingBox();
      assert.ok(bubbleBox.x + bubbleBox.width <= 466, "the bubble stays inside the window");

      // Code blocks and inline code have the input background.
      const codeBg = await bubble.locator("pre").evaluate((e) => getComputedStyle(e).backgroundColor);
      assert.notEqual(codeBg, "rgba(0, 0, 0, 0)");
      assert.equal(await bubble.locator("code", { hasText: "npm run build" }).count(), 1);

      // Raw HTML stays text; only the web link is a link, and it opens outside the page.
      assert.match(await bubble.textContent(), /<b>原样文字<\/b>/);
      assert.equal(await bubble.locator("b").count(), 0);
      assert.equal(await bubble.getByRole("link").count(), 1);
      assert.ok(await bubble.getByText("不安全链接").isVisible());
      const before = page.url();
      await bubble.getByRole("link", { name: "官方指南" }).click();
      await page.waitForFunction(() => window.__vantuCalls.some((c) => c.cmd === "opener|open_url"));
      const opened = (await t.calls(page)).filter((c) => c.cmd === "opener|open_url").map((c) => c.args.url);
      assert.deepEqual(opened, ["https://example.com/guide"]);
      assert.equal(page.url(), before);

      const buttons = await bubble.getByRole("button").allTextContents();
      assert.deepEqual(buttons.slice(0, 3), ["标完成：写周报", "删除：整理桌面", "改写目标：Q1 签下 3 个客户"]);
      assert.deepEqual(buttons.slice(3), ["复制", "存到记事"]);
      await settle(page);
      await t.screenshot(page, `chat-markdown-${colorScheme}`);

      // The next turn carries the scene back.
      await send(page, "那先砍哪个");
      await page.getByText("好的").waitFor();
      assert.equal((await chatCalls(t, page, "chat"))[1].lastScene, "plan");
    },
  })),
  {
    name: "shows the pending bubble while a turn is out and refuses a second send",
    async run(t) {
      const page = await t.openPage();
      await scriptChat(page, ["$hold"]);
      await openChat(page);
      await send(page, "我是不是在瞎忙");
      const panel = page.locator('section[aria-label="教练对话"]');
      const pending = panel.getByRole("status");
      await pending.waitFor();
      assert.equal(await pending.textContent(), "正在思考...");
      assert.equal(await pending.getAttribute("aria-live"), "polite");
      const box = page.locator('[data-vantu-chat-composer="panel"]');
      assert.ok(await box.isDisabled());
      assert.ok(await page.getByRole("button", { name: "发送" }).isDisabled());
      // The opening card stays hidden behind the turn.
      assert.equal(await page.getByText(/教练在这。/).count(), 0);
      await settle(page);
      await t.screenshot(page, "chat-pending");

      await page.evaluate(() => window.__releaseChat({ ok: true, reply: "是。三件事里只有一件推进目标。" }));
      await page.getByText("是。三件事里只有一件推进目标。").waitFor();
      assert.equal(await panel.getByRole("status").count(), 0);
      assert.ok(!(await box.isDisabled()));
      // The keys go back to the composer, which the pending turn had disabled.
      await page.waitForFunction(() => document.activeElement?.matches('[data-vantu-chat-composer="panel"]'));
      assert.equal((await chatCalls(t, page, "chat")).length, 1);
    },
  },
  {
    name: "keeps the conversation across closing and reopening, and closes the session",
    async run(t) {
      const page = await t.openPage({ answers: { auth_get_current_user: SIGNED_IN, get_bookmarks: { items: [] } } });
      await scriptChat(page, [{ ok: true, reply: "先写下你真正要的结果。" }]);
      await openChat(page);
      await page.getByText("这周你在三个项目间来回切换。").waitFor();
      await send(page, "目标太多了");
      await page.getByText("先写下你真正要的结果。").waitFor();

      await page.getByRole("button", { name: "关闭对话" }).click();
      await page.locator('section[aria-label="教练对话"]').waitFor({ state: "detached" });
      await page.waitForFunction(() => window.__vantuCalls.some((c) => c.args?.action === "endSession"));
      const ended = await chatCalls(t, page, "endSession");
      assert.deepEqual(ended, [
        {
          action: "endSession",
          uid: "u-1",
          messages: [
            { role: "user", content: "目标太多了" },
            { role: "assistant", content: "先写下你真正要的结果。" },
          ],
        },
      ]);

      await openChat(page);
      await page.getByText("先写下你真正要的结果。").waitFor();
      assert.equal(await page.getByText("目标太多了").count(), 1);
      assert.equal((await chatCalls(t, page, "openingInsight")).length, 1, "no second opening insight");
      await settle(page);
      await t.screenshot(page, "chat-reopened");
    },
  },
];
