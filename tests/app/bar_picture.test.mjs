// The bar keeps its own picture through everything that repaints it: start-up toasts, hovers and
// their tooltips, a panel opened and closed, focus leaving and coming back, a rest long enough
// for the engine to let go of its picture. Each step leaves the bar's region as it was before the
// step, and the glass shows the desktop behind it as its colour says it should: on a desktop with
// a compositor (the patterned desktop through the glass) and without one (black behind it). The
// bar is started as a user starts it, with no engine settings of the tests'.
import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdirSync, readFileSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { setTimeout as sleep } from "node:timers/promises";
import { appFixture } from "./fixture.mjs";
import { buildDir, resultsDir, waitFor, xtool } from "./harness.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const desktopWindow = path.join(buildDir, "tests", "desktop_window");

/** The desktop window's two colours (tests/app/fixtures/desktop_window.cpp). */
const DESKTOP_COLOURS = [
  [0x30, 0xb0, 0xa0],
  [0xe0, 0x40, 0x6a],
];
/**
 * Pixels of the bar's region that may differ between two pictures of an unchanged bar: the
 * engine's soft shadows are not painted the same to the last bit every time.
 */
const NOISE_PIXELS = 60;
/** How far one channel may be off and still count as the same colour. */
const CHANNEL_SLACK = 6;
/**
 * How long the bar rests in the idle step: past the moment the engine lets go of its picture of
 * an unchanged page (about 10 s), so that the next repaint starts from a fresh one.
 */
const IDLE_MS = 15000;

/** The bar's glass colour, [r, g, b, alpha 0-1], as the page's stylesheet gives it. */
function glassColour() {
  const css = readFileSync(path.join(here, "../../web/src/styles/index.css"), "utf8");
  const hex = css.match(/--vantu-bar-bg:\s*#([0-9a-f]{8})\s*;/i)?.[1];
  assert.ok(hex, "the light scheme's --vantu-bar-bg in web/src/styles/index.css");
  const [r, g, b, a] = [0, 2, 4, 6].map((i) => parseInt(hex.slice(i, i + 2), 16));
  return [r, g, b, a / 255];
}

/** The colour `glass` over `behind`, as a compositor blends it. */
const over = ([r, g, b, a], behind) => [r, g, b].map((c, i) => Math.round(c * a + behind[i] * (1 - a)));
const same = (p, q) => p.every((v, i) => Math.abs(v - q[i]) <= CHANNEL_SLACK);

/** A picture of a screen region: raw RGB, and where it lies. */
function picture(display, { x, y, width, height }) {
  const rgb = execFileSync("import", ["-window", "root", "-crop", `${width}x${height}+${x}+${y}`, "+repage", "-depth", "8", "rgb:-"], {
    env: { ...process.env, DISPLAY: display },
    maxBuffer: 64 * 1024 * 1024,
  });
  return { rgb, x, y, width, height, at: (px, py) => [...rgb.subarray(((py - y) * width + (px - x)) * 3, ((py - y) * width + (px - x)) * 3 + 3)] };
}

/** How many pixels of two pictures of one region differ. */
function differing(a, b) {
  let count = 0;
  for (let i = 0; i < a.rgb.length; i += 3) {
    if (!same([a.rgb[i], a.rgb[i + 1], a.rgb[i + 2]], [b.rgb[i], b.rgb[i + 1], b.rgb[i + 2]])) count++;
  }
  return count;
}

/** Saves a picture as build/test-results/`name` (PNG) for the person reading a failure. */
function save(shot, name) {
  mkdirSync(resultsDir, { recursive: true });
  const file = path.join(resultsDir, `${name}.png`);
  execFileSync("convert", ["-size", `${shot.width}x${shot.height}`, "-depth", "8", "rgb:-", file], { input: shot.rgb });
  return file;
}

for (const compositor of [true, false]) {
  const scene = compositor ? "with a compositor" : "without a compositor";
  const tag = compositor ? "composited" : "plain";
  describe(`the bar's picture ${scene}`, () => {
    const app = appFixture();
    let x;
    let bar;
    let win;
    let region;
    /** The picture before the current step. */
    let before;

    /** The bar's region once two pictures in a row agree: whatever was moving has come to rest. */
    async function settled() {
      let last = null;
      return waitFor(
        () => {
          const now = picture(x.display, region);
          const still = last && differing(last, now) === 0;
          last = now;
          return still ? now : null;
        },
        { interval: 250, what: "the bar's picture to come to rest" },
      );
    }

    /** Waits until nothing passing (a toast, a tooltip) is on the page. */
    async function nothingPassing() {
      await waitFor(async () => (await bar.query('.vantu-toast, [role="tooltip"]')).length === 0, {
        interval: 200,
        what: "no toast and no tooltip",
      });
    }

    /** The step's picture against the one before it; the next step starts from this one. */
    async function expectUnchanged(t, step) {
      await nothingPassing();
      const after = await settled();
      const count = differing(before, after);
      t.diagnostic(`${count} pixels of the bar changed ${step}`);
      const previous = before;
      // Each step is judged on its own: the next one starts from this picture.
      before = after;
      if (count > NOISE_PIXELS) {
        const name = `bar-picture-${tag}-${step.replaceAll(" ", "-")}`;
        const files = [save(previous, `${name}-before`), save(after, `${name}-after`)];
        assert.fail(`${count} pixels of the bar changed ${step} (${files.join(", ")})`);
      }
    }

    /** Moves the pointer away from the bar, over the desktop. */
    const pointerAway = () => xtool(x.display, "xdotool", ["mousemove", "1100", "700"]);

    app.setUp(async () => {
      x = await app.display();
      const desktop = app.client(desktopWindow, [], { stdio: ["ignore", "pipe", "ignore"] });
      await new Promise((resolve, reject) => {
        desktop.stdout.once("data", resolve);
        desktop.once("exit", (code) => reject(desktop.spawnError ?? new Error(`desktop_window ended with ${code}`)));
      });
      if (compositor) app.client("xcompmgr");
      // The window manager's usual key bindings hold Alt+Space: the bar's start-up shows its
      // toast, which must go without a trace.
      pointerAway();
      bar = app.bar();
      await bar.ready();
      win = await bar.window();
      region = x.geometry(win);
      await bar.waitForLines("[test-hook] live Alt+Space 已被占用");
    });

    test("after the start-up toast the glass shows what lies behind it, and nothing of the toast", async (t) => {
      await nothingPassing();
      before = await settled();
      // The glass strip over the buttons: the bar's top edge inside its border.
      const [first] = await bar.query('button[aria-label="网站导航"]');
      const [last] = await bar.query('button[aria-label="常用工具"]');
      const y = region.y + first.y - 3;
      const glass = glassColour();
      const behind = compositor ? DESKTOP_COLOURS : [[0, 0, 0]];
      const expected = behind.map((c) => over(glass, c));
      const seen = [];
      for (let px = region.x + first.x; px < region.x + last.x + last.width; px++) {
        const colour = before.at(px, y);
        if (!expected.some((e) => same(colour, e))) seen.push(`${px},${y} ${colour}`);
      }
      t.diagnostic(`${seen.length} of the glass's pixels are not its colour over the desktop`);
      if (seen.length) {
        const file = save(before, `bar-picture-${tag}-glass`);
        assert.fail(`the glass is not ${JSON.stringify(expected)} (${JSON.stringify(glass)} over the desktop) at ${seen.length} pixels, e.g. ${seen.slice(0, 5).join("; ")} (${file})`);
      }
    });

    test("hovering the bar's buttons and moving away leaves no tooltip behind", async (t) => {
      for (const label of ["网站导航", "今日消息", "常用工具"]) {
        const [button] = await bar.query(`button[aria-label="${label}"]`);
        xtool(x.display, "xdotool", ["mousemove", String(region.x + button.x + button.width / 2), String(region.y + button.y + button.height / 2)]);
        await bar.element('[role="tooltip"]', (t) => t.text === label);
      }
      pointerAway();
      await expectUnchanged(t, "after three hovers");
    });

    test("a panel opened and closed leaves the bar as it was", async (t) => {
      await bar.clickOn('button[aria-label="常用工具"]');
      await waitFor(() => x.geometry(win).height > region.height, { what: "the tools panel open" });
      await bar.clickOn('button[aria-label="常用工具"]');
      await bar.waitForSize({ width: region.width, height: region.height });
      pointerAway();
      await expectUnchanged(t, "after the tools panel");
    });

    test("focus leaving the bar and coming back leaves it as it was", async (t) => {
      const other = await app.otherWindow("other-app", { scope: "test" });
      x.activate(other.window);
      await waitFor(() => x.activeWindow() === other.window, { what: "the other window active" });
      await other.stop();
      x.activate(win);
      await waitFor(() => x.activeWindow() === win, { what: "the bar active again" });
      pointerAway();
      await expectUnchanged(t, "after the focus went and came back");
    });

    test("at rest the bar keeps its picture, and a hover after it leaves nothing", async (t) => {
      // The rest itself is the step: the engine lets go of its picture of an idle page.
      await sleep(IDLE_MS);
      await expectUnchanged(t, "after resting");
      const [button] = await bar.query('button[aria-label="今日消息"]');
      xtool(x.display, "xdotool", ["mousemove", String(region.x + button.x + button.width / 2), String(region.y + button.y + button.height / 2)]);
      await bar.element('[role="tooltip"]', (t) => t.text === "今日消息");
      pointerAway();
      await expectUnchanged(t, "after a hover once rested");
    });
  });
}
