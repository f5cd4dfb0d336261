// The page's half of the window protocol in the real executable under Xvfb + openbox: panels
// size the real window within the work area, the corner handles resize it and a tap on them or on
// the drag handle moves nothing, Alt+Space summons the bar from another application, a shortcut
// held elsewhere is reported, and the tools' clipboard is the system clipboard.
import { describe, test } from "node:test";
import assert from "node:assert/strict";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { appFixture } from "./fixture.mjs";
import { waitFor, windowInfo, xtool } from "./harness.mjs";

const fixtures = path.join(path.dirname(fileURLToPath(import.meta.url)), "fixtures");
const BAR_BUTTON = '[data-component="NAV-001"] button';
const TAKEN = "Alt+Space 已被占用，换一个快捷键后再试";
const HANDLES_DRAGGING = '[data-component="window-resize-handles"][data-dragging]';

/** Everything a test needs of one bar on a display of its own, started by the fixture `app`. */
async function startBar(app, { openboxConfig, env } = {}) {
  const x = await app.display({ openboxConfig });
  const bar = app.bar({ env });
  await bar.ready();
  const win = await bar.window();
  // The window's size as the X server has it.
  const size = () => {
    const { width, height } = windowInfo(x.display, win);
    return { width, height };
  };
  const waitForSize = (width, height) =>
    waitFor(() => size().width === width && size().height === height, {
      what: () => `the window at ${width}×${height}; it is ${JSON.stringify(size())}`,
    });
  return { x, bar, win, size, waitForSize, clickOn: (selector, accept) => bar.clickOn(selector, accept) };
}

describe("the page sizes and summons its window", () => {
  const app = appFixture();
  let s;

  app.setUp(async () => {
    // A 100-pixel panel at the bottom: a 700-point work area, so panels may be 630 high.
    s = await startBar(app, { openboxConfig: path.join(fixtures, "openbox-bottom-panel.xml") });
  });

  test("opening the tools panel sizes the window to 1080×630 within the work area; closing it gives 466×76 back", async () => {
    await s.waitForSize(466, 76);
    await s.clickOn(BAR_BUTTON, (e) => e.label === "常用工具");
    await s.bar.element('section[aria-label="效率工具"]');
    await s.waitForSize(1080, 630);
    // A resize from outside: the panel keeps at most 1200×630.
    xtool(s.x.display, "xdotool", ["windowsize", String(s.win), "1400", "700"]);
    await s.waitForSize(1200, 630);
    await s.clickOn(BAR_BUTTON, (e) => e.label === "常用工具");
    await waitFor(async () => (await s.bar.query('section[aria-label="效率工具"]')).length === 0, { what: "the panel closed" });
    await s.waitForSize(466, 76);
  });

  test("dragging a panel's corner resizes the window, and the panel opens at that size again", async () => {
    await s.clickOn(BAR_BUTTON, (e) => e.label === "与我对话");
    await s.waitForSize(466, 548);
    const corner = await s.bar.element('[data-resize-corner="SouthEast"]', (e) => e.width > 0);
    const g = s.x.geometry(s.win);
    const from = { x: g.x + corner.x + 8, y: g.y + corner.y + 8 };
    const move = (dx, dy) => xtool(s.x.display, "xdotool", ["mousemove", "--sync", String(from.x + dx), String(from.y + dy)]);
    move(0, 0);
    xtool(s.x.display, "xdotool", ["mousedown", "1"]);
    // The window manager takes the pointer once the page's request has reached it: nudge the
    // pointer until the window follows, then pull the corner out.
    let nudge = 0;
    await waitFor(() => (move(++nudge, 0), s.size().width > 466), { interval: 50, what: "the resize drag to start" });
    move(nudge + 160, 60);
    await waitFor(() => s.size().width >= 466 + 150, { what: () => `a wider window; it is ${JSON.stringify(s.size())}` });
    await s.bar.element(HANDLES_DRAGGING);
    xtool(s.x.display, "xdotool", ["mouseup", "1"]);
    // The handles say the drag is over once the window manager has let go of the pointer, by
    // which time the window has its final size.
    await waitFor(async () => (await s.bar.query(HANDLES_DRAGGING)).length === 0, { what: "the drag to end" });
    const dragged = s.size();
    assert.ok(dragged.height > 548, `the window grew downwards too: ${JSON.stringify(dragged)}`);

    await s.clickOn(BAR_BUTTON, (e) => e.label === "与我对话");
    await s.waitForSize(466, 76);
    await s.clickOn(BAR_BUTTON, (e) => e.label === "与我对话");
    await s.waitForSize(dragged.width, dragged.height);
    await s.clickOn(BAR_BUTTON, (e) => e.label === "与我对话");
    await s.waitForSize(466, 76);
  });

  test("a tap on the drag handle or on a panel's corner leaves the window where it is and the pointer free", async () => {
    // A tap (press and release back to back, as a touchpad sends it), then the pointer away.
    const tapLeavesTheWindow = async (selector, what) => {
      await s.clickOn(selector);
      // The page asked for its drag before this call, and the window manager has taken up
      // whatever reached it before its round trip; the pointer has not moved since the tap.
      await s.bar.call("settings_ping");
      await s.x.syncWindowManager();
      const before = s.x.geometry(s.win);
      xtool(s.x.display, "xdotool", ["mousemove", String(before.x + before.width + 120), String(before.y + before.height + 60)]);
      await s.x.syncWindowManager();
      assert.deepEqual(s.x.geometry(s.win), before, `after a tap on ${what} the window followed the pointer`);
    };
    await s.waitForSize(466, 76);
    await tapLeavesTheWindow('[data-component="BAR-DRAG"]', "the drag handle");
    await s.clickOn(BAR_BUTTON, (e) => e.label === "与我对话");
    await tapLeavesTheWindow('[data-resize-corner="SouthEast"]', "the panel's corner");
    await waitFor(async () => (await s.bar.query(HANDLES_DRAGGING)).length === 0, { what: "the handles to say the drag is over" });
    // The next click is the page's as ever.
    await s.clickOn(BAR_BUTTON, (e) => e.label === "与我对话");
    await s.waitForSize(466, 76);
  });

  test("Alt+Space from another application brings the bar forward with the chat input focused", async () => {
    // Gone with the test: the next one works with the bar alone.
    const other = await app.otherWindow("other-app", { scope: "test" });
    s.x.activate(other.window);
    await waitFor(() => s.x.activeWindow() === other.window, { what: "the other window active" });
    s.x.key("alt+space");
    await waitFor(() => s.x.activeWindow() === s.win, { what: "the bar active" });
    await s.bar.element('section[aria-label="教练对话"]');
    await s.bar.element('[data-vantu-chat-composer="panel"]', (e) => e.focused);

    // With the panel open, the shortcut brings the bar back and gives the input the keys again.
    s.x.activate(other.window);
    await waitFor(() => s.x.activeWindow() === other.window, { what: "the other window active again" });
    s.x.key("alt+space");
    await waitFor(() => s.x.activeWindow() === s.win, { what: "the bar active again" });
    await s.bar.element('[data-vantu-chat-composer="panel"]', (e) => e.focused);
    assert.equal((await s.bar.query('section[aria-label="教练对话"]')).length, 1);
    assert.deepEqual(s.bar.matching(TAKEN), []);
  });

  test("a tool opens with the system clipboard's text, and its copy button puts the result there", async () => {
    const lines = "pear\napple\npear\n";
    const owner = app.client("xclip", ["-selection", "clipboard", "-i"], { stdio: ["pipe", "ignore", "ignore"] });
    owner.stdin.end(lines);
    await waitFor(() => xtool(s.x.display, "xclip", ["-selection", "clipboard", "-o"]) === lines.trim(), {
      what: "the text on the clipboard",
    });

    await s.clickOn(BAR_BUTTON, (e) => e.label === "常用工具");
    await s.clickOn('input[aria-label="搜索工具"]');
    // The tool's slug: typing other scripts remaps a key on the fly, which a busy page can miss.
    s.x.type("dedupe");
    await s.bar.element('input[aria-label="搜索工具"]', (e) => e.value === "dedupe");
    await s.clickOn("[data-tool-id] button", (e) => e.text.startsWith("去重排序"));
    await s.bar.element('textarea[aria-label="列表"]', (e) => e.value === lines);

    await s.clickOn("button", (e) => e.text === "处理");
    const result = await s.bar.element('[aria-label="结果"]', (e) => e.text !== "");
    await s.clickOn("button", (e) => e.text === "复制");
    await s.bar.element("*", (e) => e.text === "已复制");
    assert.equal(xtool(s.x.display, "xclip", ["-selection", "clipboard", "-o"]), result.text);
    assert.equal(result.text, "apple\npear");
  });
});

describe("a shortcut another program holds", () => {
  const app = appFixture();

  test("the page says Alt+Space is taken, and the bar works on", async () => {
    await app.display({ openboxConfig: path.join(fixtures, "openbox-no-keys.xml") });
    await app.keyHolder();
    const bar = app.bar();
    await bar.ready();
    await bar.waitForLines(`[test-hook] live ${TAKEN}`);
    assert.deepEqual(await bar.call("global_shortcut|is_registered", { shortcut: "Alt+Space" }), { ok: true, value: false });
    assert.deepEqual(await bar.call("settings_ping"), { ok: true, value: "pong" });
  });
});
