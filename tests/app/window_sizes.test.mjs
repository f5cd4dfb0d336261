// Every size the bar's window takes while panels open from the bar, follow one another and close
// with Escape, as the X server reports it to another client watching the window (its
// ConfigureNotify events), with every core busy: the old size and the new one of each step, and
// no size between them.
import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { appFixture } from "./fixture.mjs";
import { startLoad, waitFor, windowInfo, xtool } from "./harness.mjs";

const BAR = { width: 466, height: 76 };
// On an 800-point work area: the directory and the tools at the stored panel size, the news as
// wide as the bar at a height of its own.
const WIDE = { width: 1080, height: 720 };
const NEWS = { width: 466, height: 548 };

const open = (label, size) => ({ what: `${label} opens`, size, act: (s) => s.bar.clickOn(`button[aria-label="${label}"]`) });
const close = (what) => ({ what: `${what} closes with Escape`, size: BAR, act: (s) => s.x.key("Escape") });

const STEPS = [
  open("网站导航", WIDE),
  open("今日消息", NEWS),
  open("常用工具", WIDE),
  close("the tools"),
  open("今日消息", NEWS),
  open("网站导航", WIDE),
  close("the directory"),
  open("常用工具", WIDE),
  open("今日消息", NEWS),
  close("the news"),
];

/**
 * Watches the X window `win` on `display` with xev: the sizes of its ConfigureNotify events, in
 * order; answers once xev reports the window's events.
 */
async function watchSizes(app, display, win) {
  const xev = app.client("stdbuf", ["-oL", "xev", "-id", win, "-event", "structure", "-event", "property"], {
    env: { ...process.env, DISPLAY: display },
    stdio: ["ignore", "pipe", "ignore"],
  });
  let text = "";
  xev.stdout.setEncoding("utf8");
  xev.stdout.on("data", (chunk) => (text += chunk));
  // A property of the tests' own on the window: its change shows that xev hears the window.
  let mark = 0;
  await waitFor(
    () => {
      xtool(display, "xprop", ["-id", win, "-f", "_VANTU_TEST_WATCH", "32c", "-set", "_VANTU_TEST_WATCH", String(++mark)]);
      return /PropertyNotify event[^]*?atom 0x[0-9a-f]+ \(_VANTU_TEST_WATCH\)/.test(text);
    },
    { interval: 200, what: "xev watching the bar's window" },
  );
  /** Every size reported so far, as "W×H". */
  return () => Array.from(text.matchAll(/ConfigureNotify event[^]*?width (\d+), height (\d+)/g), (m) => `${m[1]}×${m[2]}`);
}

const named = ({ width, height }) => `${width}×${height}`;

describe("the window's sizes as panels open, follow one another and close, every core busy", () => {
  const app = appFixture();
  const s = {};
  let sizes;

  app.setUp(async () => {
    // make test-load busies every core for the whole run already.
    if (!process.env.VANTU_TEST_LOAD) app.own(startLoad(), { kind: "client" });
    s.x = await app.display();
    s.bar = app.bar();
    await s.bar.ready();
    s.win = await s.bar.window();
    sizes = await watchSizes(app, s.x.display, s.win);
  });

  test("each step shows the old size and the new one only", async () => {
    let size = BAR;
    const strays = [];
    for (const step of STEPS) {
      const from = sizes().length;
      await step.act(s);
      await waitFor(
        () => {
          const now = windowInfo(s.x.display, s.win);
          return now.width === step.size.width && now.height === step.size.height;
        },
        { what: () => `${step.what}: the window at ${named(step.size)}; it is ${named(windowInfo(s.x.display, s.win))}` },
      );
      await waitFor(() => sizes().slice(from).includes(named(step.size)), { what: `${step.what}: xev to report ${named(step.size)}` });
      // Whatever the window manager still had on the way has reached the window by now.
      await s.x.syncWindowManager();
      const allowed = [named(size), named(step.size)];
      const others = sizes().slice(from).filter((seen) => !allowed.includes(seen));
      if (others.length > 0) strays.push(`${step.what} (${allowed.join(" → ")}): also ${others.join(", ")}`);
      size = step.size;
    }
    assert.deepEqual(strays, [], `the window passed through sizes nobody asked for:\n${strays.join("\n")}`);
  });
});
