// The chat composer's talk button in a real browser: it sits inside the text box's lower right
// corner, the typed text stays clear of it as the box grows, and a press on it there records and
// sends what was said.
import assert from "node:assert/strict";

const SIGNED_IN = { uid: "u-1", email: "ada@example.com", isNewUser: false };
const SPOKEN = "今天先做客户方案";

async function openComposer(t, colorScheme) {
  const page = await t.openPage({
    colorScheme,
    answers: {
      auth_get_current_user: SIGNED_IN,
      get_bookmarks: { items: [] },
      chat_with_ai: { ok: true, reply: "好的" },
      start_voice_input: null,
      stop_voice_input: SPOKEN,
    },
  });
  await page.getByRole("button", { name: "与我对话", exact: true }).click();
  await page.locator('section[aria-label="教练对话"]').waitFor();
  // The panel slides and scales in; boxes are measured once it is at rest.
  await t.atRest(page.locator('[data-vantu-chat-composer="panel"]'));
  return page;
}

const boxes = async (page) => ({
  text: await page.locator('[data-vantu-chat-composer="panel"]').boundingBox(),
  talk: await page.getByRole("button", { name: "按住说话" }).boundingBox(),
  send: await page.getByRole("button", { name: "发送" }).boundingBox(),
});

/** The talk button, 28 × 28, inside the text box's lower right corner, and 发送 after the box. */
function assertInCorner({ text, talk, send }) {
  const where = JSON.stringify({ text, talk, send });
  assert.equal(talk.width, 28, where);
  assert.equal(talk.height, 28, where);
  const right = text.x + text.width - (talk.x + talk.width);
  const bottom = text.y + text.height - (talk.y + talk.height);
  assert.ok(talk.x > text.x && talk.y >= text.y, `the button lies inside the box: ${where}`);
  assert.ok(right >= 2 && right <= 10 && bottom >= 2 && bottom <= 10, `the button sits in the lower right corner: ${where}`);
  assert.ok(send.x >= text.x + text.width, `发送 stands after the box: ${where}`);
}

export default [
  ...["light", "dark"].map((colorScheme) => ({
    name: `the talk button sits inside the text box's lower right corner (${colorScheme})`,
    async run(t) {
      const page = await openComposer(t, colorScheme);
      const composer = page.locator('section[aria-label="教练对话"] div:has(> div > [data-vantu-chat-composer="panel"])');
      assertInCorner(await boxes(page));
      await page.mouse.move(5, 300);
      await t.screenshot(composer, `chat-talk-button-${colorScheme}`);

      // Grown to several lines, the box keeps the button at its bottom and the text clear of it.
      const box = page.locator('[data-vantu-chat-composer="panel"]');
      await box.fill("第一行\n第二行\n第三行\n第四行 这一行写得很长很长很长很长很长很长很长很长很长很长很长很长很长很长");
      await page.waitForFunction(() => document.querySelector('[data-vantu-chat-composer="panel"]').offsetHeight > 60);
      const grown = await boxes(page);
      assertInCorner(grown);
      const clear = await box.evaluate((e) => parseFloat(getComputedStyle(e).paddingRight));
      assert.ok(clear >= 28 + 6, `the text keeps clear of the button: padding ${clear}`);
      await t.screenshot(composer, `chat-talk-button-grown-${colorScheme}`);
    },
  })),
  {
    name: "a press on the talk button in the corner records, and letting go sends what was said",
    async run(t) {
      const page = await openComposer(t, "light");
      const { talk } = await boxes(page);
      await page.mouse.move(talk.x + talk.width / 2, talk.y + talk.height / 2);
      await page.mouse.down();
      const button = page.getByRole("button", { name: "按住说话" });
      await page.waitForFunction(() => document.querySelector('[aria-label="按住说话"]').getAttribute("aria-pressed") === "true");
      assert.equal(await page.locator('[data-vantu-chat-composer="panel"]').getAttribute("placeholder"), "正在聆听...");
      assert.ok(await page.locator('[data-vantu-chat-composer="panel"]').isDisabled());
      await page.mouse.up();
      await page.getByText(SPOKEN).waitFor();
      assert.equal(await button.getAttribute("aria-pressed"), "false");
      const calls = (await t.calls(page)).map((c) => c.cmd).filter((cmd) => cmd.endsWith("_voice_input"));
      assert.deepEqual(calls, ["start_voice_input", "stop_voice_input"]);
      const sent = (await t.calls(page)).filter((c) => c.cmd === "chat_with_ai" && c.args.action === "chat");
      assert.deepEqual(sent.at(-1).args.messages.at(-1), { role: "user", content: SPOKEN });
    },
  },
];
