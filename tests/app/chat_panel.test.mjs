// The coaching chat in the real window: text from the bar's chat input becomes a chat turn with
// the coach's reply, a typed site command opens the desktop's browser instead, and closing a
// signed-in conversation closes the session in the cloud.
import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { chatFunctions, replyTo } from "./cloud_chat.mjs";
import { appFixture } from "./fixture.mjs";
import { tempDir, waitFor } from "./harness.mjs";
import { secretServiceMissing } from "./secret_service.mjs";
import { signInThroughPanel, startAccountServices } from "./sign_in_panel.mjs";
import { installStandInBrowser } from "./stand_in_browser.mjs";

const EMAIL = "ada@example.com";
const UID = "user-ada";
const CODE = "123456";
const BAR_BUTTON = '[data-component="NAV-001"] button';
const BAR_CHAT_INPUT = 'input[aria-label="与我对话，输入后回车发送"]';
const PANEL = 'section[aria-label="教练对话"]';
const COMPOSER = '[data-vantu-chat-composer="panel"]';

describe("coaching chat", { skip: secretServiceMissing() ?? false }, () => {
  const app = appFixture();
  let x;
  let auth;
  let cloud;
  let bar;
  let opened;

  const chatTurns = () => cloud.calls("chatWithAI").filter((p) => p.action === "chat");
  const assistantSays = (text) => bar.element(`${PANEL} [data-chat-role="assistant"]`, (e) => e.text.includes(text));

  app.setUp(async () => {
    x = await app.display();
    ({ auth, cloud } = await startAccountServices(app, { email: EMAIL, uid: UID, code: CODE, functions: chatFunctions() }));
    const home = tempDir("vantu-home-");
    opened = installStandInBrowser(home);
    const keyring = await app.keyring({ home });
    bar = app.bar({ home, env: { ...auth.env, ...cloud.env, ...keyring.env } });
    await bar.ready();
  });

  test("text from the bar's chat input opens the panel, goes out trimmed as a chat turn, and its reply shows", async () => {
    await bar.clickOn(BAR_CHAT_INPUT);
    await bar.element(BAR_CHAT_INPUT, (e) => e.focused);
    x.type("  busy or not  ");
    await bar.element(BAR_CHAT_INPUT, (e) => e.value === "  busy or not  ");
    x.key("Return");

    await bar.element(PANEL);
    const turn = await cloud.waitForCall("chatWithAI", (p) => p.action === "chat");
    assert.deepEqual(turn, { action: "chat", uid: "", messages: [{ role: "user", content: "busy or not" }] });
    // Rendered as Markdown: the bold text without its stars.
    await assistantSays("教练收到：busy or not");
    // Signed out, the panel asks for no opening insight.
    assert.deepEqual(cloud.calls("chatWithAI").map((p) => p.action), ["chat"]);
    assert.deepEqual(cloud.problems, []);
    x.screenshot("chat-1-reply.png");
  });

  test("a typed site command opens the desktop's browser and sends no turn", async () => {
    await bar.element(COMPOSER, (e) => e.focused);
    // In Latin letters: xdotool types other scripts by remapping a key for each character and
    // back, and a page busy at that moment reads the key after it is gone.
    x.type("open github");
    await bar.element(COMPOSER, (e) => e.value === "open github");
    x.key("Return");
    await waitFor(() => opened().includes("https://github.com/"), { what: () => `the browser; it got ${opened()}` });
    await bar.element('[role="status"]', (e) => e.text.includes("[已执行] 打开 github"));
    await bar.element(COMPOSER, (e) => e.value === "");
    assert.equal(chatTurns().length, 1);
    assert.equal((await bar.query(`${PANEL} [data-chat-role]`)).length, 2);
    x.screenshot("chat-2-site-command.png");
  });

  test("the conversation carries into sign-in, and closing it signed in ends the session", async () => {
    // Signing in replaces the chat panel, which sends nothing while signed out.
    await signInThroughPanel(bar, x, { email: EMAIL, code: CODE });
    // The sign-in panel stays while it waits for the profile, then closes every panel.
    await waitFor(async () => (await bar.query('input[aria-label="验证码第 1 位"]')).length === 0, {
      timeout: 30000,
      what: "the sign-in panel closed",
    });
    const win = await bar.window();
    await waitFor(() => x.geometry(win).height === 76, { what: "the bar alone again" });

    await bar.clickOn(BAR_BUTTON, (e) => e.label === "与我对话");
    await assistantSays("教练收到：busy or not");
    await bar.clickOn('button[aria-label="关闭对话"]');
    const ended = await cloud.waitForCall("chatWithAI", (p) => p.action === "endsession");
    assert.deepEqual(ended, {
      action: "endsession",
      uid: UID,
      messages: [
        { role: "user", content: "busy or not" },
        { role: "assistant", content: replyTo("busy or not") },
      ],
    });
    // The history was not empty: no opening insight was asked for.
    assert.deepEqual(cloud.calls("chatWithAI").map((p) => p.action), ["chat", "endsession"]);
    assert.deepEqual(cloud.problems, []);
    assert.deepEqual(auth.problems, []);
  });
});
