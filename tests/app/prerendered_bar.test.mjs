// The bar as its page arrives: the window shows the bar drawn at build time before the page's
// script has run, and the page then takes that markup over. Here the script is held back
// (VANTU_TEST_HOLD_PAGE) until the test releases it, so that what is clicked and typed meanwhile
// certainly reaches a page that cannot answer yet, and the picture of the bar from the markup
// alone can be set beside the live bar's.
import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { readFileSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { chatFunctions } from "./cloud_chat.mjs";
import { startFakeCloud } from "./fake_cloud.mjs";
import { appFixture } from "./fixture.mjs";
import { waitFor, xtool } from "./harness.mjs";

const BAR = '[data-component="NAV-001"]';
const BAR_CHAT_INPUT = 'input[aria-label="与我对话，输入后回车发送"]';
const INTERACTIVE = "[test-hook] interactive";
// Without the window manager's key bindings: Alt+Space stays free for the bar's shortcut, whose
// "taken" toast would otherwise change the live bar's picture.
const NO_KEYS = path.join(path.dirname(fileURLToPath(import.meta.url)), "fixtures", "openbox-no-keys.xml");

/** Differing pixels of two pictures (ImageMagick's absolute error count). */
function differingPixels(a, b) {
  try {
    execFileSync("compare", ["-metric", "AE", a, b, "null:"], { stdio: ["ignore", "ignore", "pipe"] });
    return 0;
  } catch (error) {
    const count = Number(String(error.stderr).trim().split(/\s/)[0]);
    if (!Number.isFinite(count)) throw error;
    return count;
  }
}

/** How many colours a picture has. */
const colours = (file) => Number(execFileSync("identify", ["-format", "%k", file], { encoding: "utf8" }));

describe("the bar drawn before its page's script has run", () => {
  const app = appFixture();
  let x;
  let cloud;

  app.setUp(async () => {
    x = await app.display({ openboxConfig: NO_KEYS });
    cloud = await app.fake(startFakeCloud({ functions: chatFunctions() }));
  });

  /** A bar whose page shows its markup and holds its script back; answers it once shown. */
  async function startHeld(env = {}) {
    // The pointer away from the bar: a tooltip of the live bar would change the picture.
    xtool(x.display, "xdotool", ["mousemove", "1270", "790"]);
    // One bar at a time, gone with its test: a second one would find the global shortcut taken
    // and say so.
    const bar = app.bar({ env: { ...cloud.env, VANTU_TEST_HOLD_PAGE: "1", ...env }, scope: "test" });
    await bar.ready();
    return bar;
  }

  const interactive = (bar) => bar.matching(INTERACTIVE).length > 0;
  // A take-over that does not match the markup makes the page draw itself anew, and says so.
  const takeOverFailures = (bar) => bar.pageErrors().filter((line) => line.includes("预渲染接管失败"));

  /** Lets the page's script run and waits until it has taken the markup over. */
  async function release(bar) {
    assert.equal(interactive(bar), false, "the page answered input before it was released");
    assert.equal(await bar.probe("release"), true);
    await bar.waitForLines(INTERACTIVE);
  }

  /**
   * The window's picture once it shows the bar (not one flat colour) and two shots in a row are
   * the same (the fade-in is over).
   */
  async function settledPicture(bar, name) {
    const win = await bar.window();
    let previous = null;
    let turn = 0;
    return waitFor(
      () => {
        const file = x.screenshot(`${name}-${turn++ % 2}.png`, { window: win });
        const bytes = readFileSync(file);
        const settled = previous?.equals(bytes) && colours(file) > 16;
        previous = bytes;
        return settled ? file : null;
      },
      { interval: 150, what: `${name} to stand still` },
    );
  }

  test("a click on a panel button while the page cannot answer opens that panel once it can", async () => {
    const bar = await startHeld();
    await bar.clickOn(`${BAR} button[aria-label="常用工具"]`);
    await release(bar);
    await bar.element('[data-panel-slot] section[aria-label="效率工具"]');
    await bar.element(`${BAR} button[aria-label="常用工具"][aria-pressed="true"]`);
    assert.deepEqual(takeOverFailures(bar), []);
  });

  test("text typed into the bar's chat input and sent with Enter meanwhile goes out as a chat turn", async () => {
    const bar = await startHeld();
    await bar.clickOn(BAR_CHAT_INPUT);
    // Focus and typing are the engine's own: they work before any script.
    await bar.element(BAR_CHAT_INPUT, (e) => e.focused);
    x.type("held hello");
    await bar.element(BAR_CHAT_INPUT, (e) => e.value === "held hello");
    x.key("Return");
    await release(bar);
    await bar.element('section[aria-label="教练对话"]');
    const turn = await cloud.waitForCall("chatWithAI", (p) => p.action === "chat");
    assert.deepEqual(turn.messages, [{ role: "user", content: "held hello" }]);
    assert.deepEqual(takeOverFailures(bar), []);
  });

  for (const [scheme, env] of [
    ["light", {}],
    ["dark", { GTK_THEME: "Adwaita:dark" }],
  ]) {
    test(`the bar from the markup alone is the picture the live bar paints (${scheme})`, async () => {
      const bar = await startHeld(env);
      const drawn = await settledPicture(bar, `prerendered-${scheme}-markup`);
      await release(bar);
      const live = await settledPicture(bar, `prerendered-${scheme}-live`);
      assert.equal(differingPixels(drawn, live), 0, `${drawn} and ${live} differ`);
      assert.deepEqual(takeOverFailures(bar), []);
    });
  }
});
