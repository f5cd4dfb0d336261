// The shell's built-in services as the page calls them, in the real executable under Xvfb +
// openbox: each call goes through the page's bridge and the grant set.
import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { writeFileSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { appFixture } from "./fixture.mjs";
import { barWindows, waitFor, xtool } from "./harness.mjs";

const noKeys = path.join(path.dirname(fileURLToPath(import.meta.url)), "fixtures", "openbox-no-keys.xml");

describe("built-in services", () => {
  const app = appFixture();
  let x;
  let bar;
  let barWindow;

  app.setUp(async () => {
    x = await app.display({ openboxConfig: noKeys });
    bar = app.bar();
    await bar.ready();
    barWindow = await bar.window();
  });

  test("a size the page sets is the real window's, and the bar alone goes back to 466x76; setting the window level is refused", async () => {
    assert.deepEqual(await bar.call("window|set_size", { width: 1080, height: 630 }), { ok: true, value: null });
    // The page hears the real window's new size; with no panel open it puts the bar's size back.
    await bar.waitForLines('[test-hook] native-event vantu://resize {"width":1080,"height":630}');
    await waitFor(() => {
      const g = x.geometry(barWindow);
      return g.width === 466 && g.height === 76;
    }, { what: "the window back at 466x76" });

    assert.deepEqual(await bar.call("window|set_always_on_top", { alwaysOnTop: true }), {
      ok: false,
      error: 'window|set_always_on_top not allowed on window "main"',
    });
    assert.ok(!x.wmState(barWindow).includes("_NET_WM_STATE_ABOVE"));
    const file = await bar.call("opener|open_url", { url: "file:///etc/passwd" });
    assert.equal(file.ok, false);
    assert.match(file.error, /^Not allowed to open url file:\/\/\/etc\/passwd/);
  });

  test("clipboard text written by the page is read back by xclip", async () => {
    const text = "Vantu 剪贴板 ✓";
    assert.deepEqual(await bar.call("clipboard|write_text", { text }), { ok: true, value: null });
    assert.equal(xtool(x.display, "xclip", ["-selection", "clipboard", "-o"]), text);
  });

  test("Alt+Space, which the page registers, reaches it; a key held by another program cannot be registered", async () => {
    // The page registers the bar's shortcut as it mounts, and listens for its presses.
    await waitFor(async () => (await bar.call("global_shortcut|is_registered", { shortcut: "Alt+Space" })).value === true, {
      what: "the page's Alt+Space",
    });
    xtool(x.display, "xdotool", ["key", "alt+space"]);
    await bar.waitForLines('[test-hook] native-event vantu://global-shortcut {"shortcut":"Alt+Space","state":"Pressed"}');
    assert.deepEqual(await bar.call("global_shortcut|register", { shortcut: "Alt+Space" }), {
      ok: false,
      error: "Alt+Space is already registered",
    });
    assert.deepEqual(await bar.call("global_shortcut|unregister", { shortcut: "Alt+Space" }), { ok: true, value: null });

    // Held for this test only: the next one needs the key free again.
    await app.keyHolder({ scope: "test" });
    const taken = await bar.call("global_shortcut|register", { shortcut: "Alt+Space" });
    assert.deepEqual(taken, {
      ok: false,
      error: "Alt+Space cannot be registered: the key combination is held by another program",
    });
  });

  test("a restart brings up one new bar in the same process", async () => {
    const shown = bar.matching("[window] ready_show 完成").length;
    // The page's call ends the loop before any reply, so it is sent without waiting for one.
    writeFileSync(path.join(bar.home, "test-command.json"), JSON.stringify({ cmd: "process|restart", args: {} }));
    bar.child.kill("SIGUSR2");
    await bar.waitForLines("[process] 重启");
    await bar.waitForLines("[window] ready_show 完成", { count: shown + 1, timeout: 30000 });
    assert.equal(bar.ended, null);
    const windows = await waitFor(() => {
      const list = barWindows(x.display, bar.pid);
      return list.length === 1 ? list : null;
    }, { what: "exactly one bar window" });
    barWindow = windows[0];
    assert.deepEqual(await bar.call("settings_ping"), { ok: true, value: "pong" });
    // The new page has the shortcut again: the old one's key grab went with it.
    await waitFor(async () => (await bar.call("global_shortcut|is_registered", { shortcut: "Alt+Space" })).value === true, {
      what: "Alt+Space registered by the new page",
    });
    const presses = bar.matching("native-event vantu://global-shortcut").length;
    xtool(x.display, "xdotool", ["key", "alt+space"]);
    await bar.waitForLines("native-event vantu://global-shortcut", { count: presses + 1 });
    assert.deepEqual(bar.matching("已被占用"), []);
  });
});
