// The whole-app tests' own harness: what it starts stays off the desktop of whoever runs the
// tests, a program it cannot start fails the block that wanted it, not the whole run, a bar has
// ended only once every process it started has, and a click lands where the page's element is.
import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdirSync, readFileSync, writeFileSync } from "node:fs";
import path from "node:path";
import { waitForSteadyDay } from "./day_turn.mjs";
import { appFixture } from "./fixture.mjs";
import { openToolsPanel, processIds, processStatus, tempDir, waitFor } from "./harness.mjs";

const here = path.dirname(new URL(import.meta.url).pathname);

/** The environment a running process was started with. */
function environmentOf(pid) {
  return Object.fromEntries(
    readFileSync(`/proc/${pid}/environ`, "utf8")
      .split("\0")
      .filter(Boolean)
      .map((entry) => [entry.slice(0, entry.indexOf("=")), entry.slice(entry.indexOf("=") + 1)]),
  );
}

describe("a bar of the tests and the caller's session bus", () => {
  const app = appFixture();
  // Whoever runs the tests from a desktop session has a bus of their own.
  const callersBus = "unix:path=/run/user/1000/bus";
  let saved;

  app.setUp(async () => {
    saved = process.env.DBUS_SESSION_BUS_ADDRESS;
    process.env.DBUS_SESSION_BUS_ADDRESS = callersBus;
    await app.display();
    app.own(() => {
      if (saved === undefined) delete process.env.DBUS_SESSION_BUS_ADDRESS;
      else process.env.DBUS_SESSION_BUS_ADDRESS = saved;
    });
  });

  const cases = [
    { name: "a bar whose test starts no bus reaches none", env: {}, bus: (address) => address !== callersBus && address.includes("nonexistent") },
    { name: "a bar whose test starts a bus reaches that one", env: { DBUS_SESSION_BUS_ADDRESS: "unix:path=/tmp/the-tests-own-bus" }, bus: (address) => address === "unix:path=/tmp/the-tests-own-bus" },
  ];
  for (const { name, env, bus } of cases) {
    test(name, async () => {
      const bar = app.bar({ env, scope: "test" });
      // Once the program itself runs: until then the child is still a copy of this process.
      await bar.waitForLines("[singleton]");
      const address = environmentOf(bar.pid).DBUS_SESSION_BUS_ADDRESS ?? "";
      assert.ok(bus(address), `the bar's session bus is ${JSON.stringify(address)}`);
    });
  }
});

describe("a bar that quit by itself", () => {
  const app = appFixture();
  app.setUp(async () => {
    await app.display();
  });

  test("has ended, for its stop, once its web and network processes have too", async () => {
    const bar = app.bar({ scope: "test" });
    await bar.ready();
    const helpers = processIds().filter((pid) => processStatus(pid)?.parent === bar.pid);
    assert.ok(helpers.length >= 2, `the bar runs its web and network processes: ${helpers}`);
    // As Ctrl+Q ends it: its helpers go on for a while, writing into its home.
    bar.child.kill("SIGTERM");
    await bar.exited;
    await bar.stop();
    const running = helpers.filter((pid) => ![undefined, "Z"].includes(processStatus(pid)?.state));
    assert.deepEqual(running, [], "processes the bar started still run after its stop");
  });
});

describe("a program the harness cannot start", () => {
  test("fails the block that wanted it with the fixture's report, and the next block still runs", () => {
    // A test file of its own, run as the test runner runs one: a missing program in a block's
    // set-up must not end the process before the second block.
    const dir = tempDir("vantu-harness-");
    mkdirSync(dir, { recursive: true });
    const file = path.join(dir, "missing_program.test.mjs");
    writeFileSync(
      file,
      `import { describe, test } from "node:test";
import { appFixture } from ${JSON.stringify(path.join(here, "fixture.mjs"))};
describe("wants a program that is not there", () => {
  const app = appFixture();
  app.setUp(async () => {
    await app.display();
    app.client("vantu-no-such-program");
  });
  test("never runs", () => {});
});
describe("comes after it", () => {
  test("still runs", () => console.log("SECOND BLOCK RAN"));
});
`,
    );
    let output = "";
    let failed = false;
    try {
      // A runner of its own, not a part of this one's report.
      const env = { ...process.env };
      delete env.NODE_TEST_CONTEXT;
      output = execFileSync(process.execPath, ["--test", "--test-reporter=tap", file], { encoding: "utf8", env, stdio: ["ignore", "pipe", "pipe"], timeout: 120000 });
    } catch (error) {
      failed = true;
      output = `${error.stdout}${error.stderr}`;
    }
    assert.ok(failed, "the run with a missing program failed");
    assert.match(output, /the set-up failed: could not start: vantu-no-such-program could not be started/);
    assert.match(output, /--- the window manager's view of :\d+/);
    assert.match(output, /SECOND BLOCK RAN/);
  });
});

describe("a click on the page", () => {
  const app = appFixture();
  let x;
  let bar;
  const NAV_BUTTON = 'button[aria-label="网站导航"]';
  const PRESS = "[test-hook] press ";
  const LOOK = "[test-hook] probe place ";

  app.setUp(async () => {
    x = await app.display();
    bar = app.bar();
    await bar.ready();
  });

  test("waits until the window has the size the page asked for, then meets its element", async () => {
    await openToolsPanel(bar);
    await bar.waitForSize({ width: 1080, height: 720 });
    // With the window manager stopped the window keeps its size: the notebook, which Tab opens
    // from the tools panel, asks for a narrower one, and meanwhile the bar stands centred in the
    // tools panel's width, far from where it will be. The click looks, finds the page laid out at
    // the old size, and presses nothing until the window manager is back and the window has it.
    x.pauseWindowManager();
    let clicked;
    try {
      x.key("Tab");
      await bar.element('section[aria-label="笔记本"]');
      const presses = bar.matching(PRESS).length;
      const looks = bar.matching(LOOK).length;
      clicked = bar.clickOn(NAV_BUTTON);
      clicked.catch(() => {});  // awaited below
      const atOldSize = (line) => {
        const { viewport, asked } = JSON.parse(line.slice(line.indexOf(LOOK) + LOOK.length)) ?? {};
        return viewport && asked && (viewport.width !== asked.width || viewport.height !== asked.height);
      };
      await waitFor(
        () => {
          assert.equal(bar.matching(PRESS).length, presses, "the click pressed before the window had the size the page asked for");
          return bar.matching(LOOK).slice(looks).some(atOldSize);
        },
        { what: "the click's look at the page laid out at the old size" },
      );
      assert.equal(bar.matching(PRESS).length, presses, "the click pressed before the window had the size the page asked for");
    } finally {
      x.resumeWindowManager();
    }
    await clicked;
    await bar.element('section[aria-label="网站导航"]');
    await bar.waitForSize({ width: 1080, height: 720 });
  });

  test("fails when the press meets another element, saying which", async () => {
    // The corner handles' layer lets presses through to the panel below it.
    await assert.rejects(bar.clickOn('[data-component="window-resize-handles"]'), /^Error: the press on .* met \w+ .* instead/);
  });
});

describe("a test file that starts as a day turns", () => {
  const zones = ["UTC", "Asia/Shanghai"];
  const span = 5 * 60 * 1000;
  const cases = [
    { at: "2026-12-15T12:00:00Z", wait: 0, why: "no day turns within the span" },
    { at: "2026-12-15T23:58:00Z", wait: 121_000, why: "the machine's day turns in 2 minutes" },
    { at: "2026-12-15T15:57:30Z", wait: 151_000, why: "the news edition's day (UTC+8) turns in 150 s" },
    { at: "2026-12-15T23:55:00Z", wait: 301_000, why: "a turn right at the span's end still counts" },
    { at: "2026-12-15T23:54:59.999Z", wait: 0, why: "a turn just past the span does not" },
    { at: "2026-12-15T23:59:59.750Z", wait: 1_250, why: "milliseconds count" },
    { at: "2026-12-16T00:00:00.500Z", wait: 0, why: "the day has just turned" },
  ];
  for (const { at, wait, why } of cases) {
    test(`at ${at} waits ${wait} ms: ${why}`, () => {
      assert.equal(waitForSteadyDay(new Date(at), zones, span), wait);
    });
  }

  test("waits past the later turn when two fall within the span", () => {
    // UTC turns in 10 minutes, UTC-1 in 70.
    assert.equal(waitForSteadyDay(new Date("2026-12-15T23:50:00Z"), ["UTC", "Etc/GMT+1"], 2 * 60 * 60 * 1000), 4_201_000);
  });
});
