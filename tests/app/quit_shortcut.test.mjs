// Quit by keyboard: Ctrl+Q ends the real bar as the application menu's "退出" does, whatever
// element of the page has the focus, and only while the bar has the keyboard focus.
import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { existsSync, readdirSync } from "node:fs";
import path from "node:path";
import { appFixture } from "./fixture.mjs";
import { PATIENCE_MS, tempDir, waitFor } from "./harness.mjs";

const CHAT_INPUT = 'input[aria-label="与我对话，输入后回车发送"]';
const SOCKET = "com_kelmar_vantudesk_si.sock";

describe("Ctrl+Q", () => {
  const app = appFixture();
  let x;

  app.setUp(async () => {
    x = await app.display();
  });

  test("quits the focused bar from inside a text field, freeing the socket for the next launch", async () => {
    const dir = tempDir();
    const bar = app.bar({ singletonDir: dir });
    await bar.ready();
    const win = await bar.window();
    const other = await app.otherWindow("quit-other");
    // Another application has the keyboard: its Ctrl+Q is its own.
    x.activate(other.window);
    await waitFor(() => x.activeWindow() === other.window, { what: "the other window active" });
    const focusGains = bar.matching("[window] Focused=true").length;
    x.key("ctrl+q");
    // The bar takes the keyboard after that press: had the press reached it, it would have
    // ended before it could take in the focus that came after.
    await bar.clickOn(CHAT_INPUT);
    await bar.element(CHAT_INPUT, (e) => e.focused);
    await bar.waitForLines("[window] Focused=true", { count: focusGains + 1 });
    assert.equal(bar.ended, null, "Ctrl+Q in another window leaves the bar running");
    await other.stop();

    await waitFor(() => x.activeWindow() === win, { what: "the bar active" });
    x.key("ctrl+q");
    const ended = await Promise.race([bar.exited, new Promise((r) => setTimeout(() => r(null), PATIENCE_MS))]);
    assert.deepEqual(ended, { code: 0, signal: null });
    assert.ok(!existsSync(path.join(dir, SOCKET)), "a quit removes the socket");
    assert.deepEqual(readdirSync(dir), ["com.kelmar.vantudesk.singleton.lock"]);

    const next = app.bar({ singletonDir: dir });
    await next.ready();
    assert.equal(next.matching("[singleton] 已获取进程锁").length, 1);
    await next.window();
  });
});
