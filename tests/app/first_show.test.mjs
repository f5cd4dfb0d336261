// The bar's first appearance, the show fallback and the bridge's refusal of sub-frames: the real
// executable (and the same executable with fixture pages) under Xvfb + openbox.
import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { appFixture } from "./fixture.mjs";
import { SHOW_FALLBACK, buildDir, waitFor, xtool } from "./harness.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const DESKTOP = "#3366aa";

/** The colour of one screen pixel as "#rrggbb". */
function pixel(display, x, y) {
  const out = execFileSync("import", ["-window", "root", "-crop", `1x1+${x}+${y}`, "txt:-"], {
    env: { ...process.env, DISPLAY: display },
    encoding: "utf8",
  });
  return (out.match(/#([0-9A-Fa-f]{6})/) ?? [])[0]?.toLowerCase();
}

function near(colour, want, tolerance) {
  if (!colour) return false;
  const channels = (c) => [1, 3, 5].map((i) => parseInt(c.slice(i, i + 2), 16));
  const a = channels(colour), b = channels(want);
  return a.every((v, i) => Math.abs(v - b[i]) <= tolerance);
}

describe("first show", () => {
  const app = appFixture();
  let x;

  app.setUp(async () => {
    x = await app.display({ openboxConfig: path.join(here, "fixtures/openbox-top-margin.xml") });
    xtool(x.display, "xsetroot", ["-solid", DESKTOP]);
  });

  test("the bar shows at the top left of the work area, undecorated, 466×76, painted", async () => {
    const bar = app.bar();
    await bar.ready();
    const win = await bar.window();
    const geometry = x.geometry(win);
    assert.deepEqual(geometry, { x: 12, y: 42, width: 466, height: 76 });
    const extents = xtool(x.display, "xprop", ["-id", win, "_NET_FRAME_EXTENTS"]);
    assert.match(extents, /= 0, 0, 0, 0/);
    // The page painted the bar: its middle is light, not the desktop and not black.
    await waitFor(() => {
      const middle = pixel(x.display, 12 + 240, 42 + 38);
      return middle && middle !== DESKTOP.toLowerCase() && middle !== "#000000";
    }, { what: "the bar painted" });
    x.screenshot("bar-without-compositor.png");
    // Without a compositor the transparent corner shows black.
    assert.equal(pixel(x.display, 12, 42), "#000000");

    const compositor = app.client("xcompmgr");
    // The corner shows the desktop as the compositor paints it (read far from any window), give
    // or take the faint edge of the bar's shadow.
    await waitFor(() => near(pixel(x.display, 12, 42), pixel(x.display, 1200, 760), 24), {
      what: "the corner showing the desktop through the transparent window",
    });
    x.screenshot("bar-with-compositor.png");
    compositor.kill("SIGKILL");
    await bar.stop();
  });

  test("a page that never asks to be shown is shown by the fallback", async () => {
    const bar = app.bar({ executable: path.join(buildDir, "tests", "vantudesk_no-ready-show") });
    await bar.waitForLines("[window] 延迟80ms(仍隐藏) visible=false");
    await bar.waitForLines(SHOW_FALLBACK);
    // Shown by the fallback alone: its page never asks.
    await bar.waitForLines("[window] ready_show 完成");
    const win = await bar.window();
    assert.deepEqual(x.geometry(win), { x: 12, y: 42, width: 466, height: 76 });
    assert.equal(bar.matching("ready_show 收到").length, 1);
    await bar.stop();
  });

  test("only the page itself reaches the bridge; sub-frames are refused", async () => {
    const bar = app.bar({ env: { VANTU_DEVTOOLS: "1" }, executable: path.join(buildDir, "tests", "vantudesk_bridge-probe") });
    await bar.waitForLines("PROBE done");
    const report = (key) => {
      const line = bar.matching(`PROBE ${key}=`)[0] ?? "";
      return line.slice(line.indexOf("=") + 1);
    };
    assert.equal(report("shell-attribute"), "true");
    assert.equal(report("page-world-handler"), "false");
    assert.equal(report("top-ping"), '{"ok":true,"value":"pong"}');
    assert.equal(report("frame-9002-handler"), "false");
    assert.equal(report("foreign-frame-reply"), "null");
    await bar.stop();
  });
});
