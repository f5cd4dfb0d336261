// The fixture of the whole-app tests, one per describe block (see the example at the top of
// harness.mjs). What the block's set-up and tests start through it, it stops once the block is
// done, in one order, whatever failed and wherever the set-up broke off: the bars, then the other
// programs on the display (other windows, a compositor, a key holder), the keyring, the fake
// services, the display; the temporary folders last. What is started with `scope: "test"` is
// stopped at the end of its test instead. A test may still stop something itself when that is
// what it tests; stopping it again does no harm.
//
// When a test fails, its report carries the last lines each bar of the block logged and the
// window manager's view: the active window and the input focus, the stacking order, and each
// running bar's window with its map state, geometry, WM_STATE and _NET_WM_STATE. A set-up given
// through `setUp` fails with the same report.
import { ChildProcess } from "node:child_process";
import path from "node:path";
import { after, afterEach, before } from "node:test";
import { steadyDay } from "./day_turn.mjs";
import {
  NO_SESSION_BUS,
  barWindows,
  buildDir,
  launchBar,
  removeTempDirs,
  startDisplay,
  spawnProgram,
  startOtherWindow,
  steps,
  stopChild,
  tempDir,
  windowInfo,
  xtool,
} from "./harness.mjs";
import { startSecretService } from "./secret_service.mjs";

// Every test file reckons its dates from a day that lasts until it has finished.
await steadyDay();

/** The kinds of things a fixture holds, in the order they are stopped. */
const STOP_ORDER = ["bar", "client", "keyring", "fake", "display"];
/** How much of each bar's log a failure report shows. */
const LOG_LINES = 60;
const holdKey = path.join(buildDir, "tests", "integration", "hold_key");

/** How to stop `thing`: a function, a child process or anything with stop(). */
function stopperOf(thing) {
  if (typeof thing === "function") return thing;
  if (thing instanceof ChildProcess) return () => stopChild(thing);
  if (typeof thing?.stop === "function") return () => thing.stop();
  throw new TypeError("the fixture can hold a function, a child process or something with stop()");
}

/** A window as "id "name"", or "none". */
function named(display, win) {
  return win ? `${win} "${xtool(display, "xdotool", ["getwindowname", win])}"` : "none";
}

/** How the window manager on display `x` sees the screen and the windows of `bars`. */
function windowManagerView(x, bars) {
  const state = x.windowManagerState();
  const lines = [`--- the window manager's view of ${x.display} (openbox ${state})`];
  if (state !== "running") lines.push("openbox said:", ...x.windowManagerOutput());
  if (x.stopped) return [...lines, "the display has been stopped"];
  lines.push(`active window: ${named(x.display, x.activeWindow())}`);
  lines.push(`input focus: ${named(x.display, xtool(x.display, "xdotool", ["getwindowfocus", "-f"]))}`);
  const stacking = (xtool(x.display, "xprop", ["-root", "_NET_CLIENT_LIST_STACKING"]).match(/0x[0-9a-f]+/gi) ?? []).map((hex) =>
    named(x.display, String(Number(hex))),
  );
  lines.push(`stacking, bottom to top: ${stacking.join(", ") || "no windows"}`);
  for (const bar of bars) {
    if (bar.ended) continue;
    const windows = barWindows(x.display, bar.pid);
    if (windows.length === 0) lines.push(`bar pid ${bar.pid}: no window`);
    for (const win of windows) {
      const i = windowInfo(x.display, win);
      const wmState = xtool(x.display, "xprop", ["-id", win, "WM_STATE"]).match(/window state: (\w+)/)?.[1] ?? "none";
      lines.push(
        `bar pid ${bar.pid} window ${win}: ${i.mapState} ${i.width}x${i.height}+${i.x}+${i.y}, ` +
          `WM_STATE ${wmState}, _NET_WM_STATE [${x.wmState(win).join(", ")}]`,
      );
    }
  }
  return lines;
}

/**
 * The bar's answers to the tests' own probes and queries: a wait that polls fills the log with
 * them, and the failed wait says the last one itself.
 */
const ANSWER = /\[test-hook\] (probe|query) /;

/** A moment of this test process as the report writes it: seconds since it started. */
const stamp = (at) => `${(at / 1000).toFixed(3)}s`;

/**
 * The last log lines of `bar`, each with when the tests read it, and among them what the tests
 * did on its display meanwhile, with when each step began and ended. A line the bar wrote while a
 * step ran is read once the step is done: it shows no earlier than the step's end.
 */
function timedTail(bar) {
  const own = [];
  bar.lines.forEach((line, i) => {
    if (!ANSWER.test(line)) own.push({ at: bar.times[i], text: line });
  });
  const tail = own.slice(-LOG_LINES);
  const since = tail.length ? tail[0].at : Infinity;
  const done = steps
    .filter((step) => step.display === bar.display && step.at >= since)
    .map((step) => ({ at: step.at, text: `[test] ${step.text}, done at ${stamp(step.done)}` }));
  const merged = [...tail, ...done].sort((a, b) => a.at - b.at).map((entry) => `${stamp(entry.at)} ${entry.text}`);
  return { merged, shown: tail.length, of: own.length };
}

/** The last log lines of each bar, then the view of each display. */
function failureReport(displays, bars) {
  const lines = [`report made at ${stamp(performance.now())}`];
  for (const bar of bars) {
    const { merged, shown, of } = timedTail(bar);
    const state = bar.ended ? `ended ${JSON.stringify(bar.ended)}` : "running";
    lines.push(
      `--- bar pid ${bar.pid} on ${bar.display} (${state}), its last ${shown} of ${of} lines as the tests read them, with the tests' steps among them, answers to probes and queries left out:`,
      ...merged,
    );
  }
  for (const x of displays) lines.push(...windowManagerView(x, bars.filter((b) => b.display === x.display)));
  return lines;
}

/**
 * Makes the fixture of the describe block it is called in (its hooks join the block's).
 * Answers { x, setUp, display, bar, otherWindow, client, keyHolder, keyring, fake, own }.
 */
export function appFixture() {
  const held = [];  // {kind, scope, stop}
  const displays = [];
  const bars = [];
  // Programs the block asked for that could not be started: the test (or set-up) at hand fails.
  const unstarted = [];
  const failIfUnstarted = async () => {
    await new Promise((resolve) => setImmediate(resolve));  // a failed start is reported a tick later
    const errors = unstarted.splice(0);
    if (errors.length) throw new AggregateError(errors, `could not start: ${errors.map((e) => e.message).join("; ")}`);
  };

  async function release(scope) {
    const errors = [];
    for (const kind of STOP_ORDER) {
      // The latest first within a kind: what was started on top of another goes before it.
      const due = held.filter((h) => h.kind === kind && (scope === "all" || h.scope === scope)).reverse();
      for (const h of due) {
        held.splice(held.indexOf(h), 1);
        await h.stop().catch((error) => errors.push(error));
      }
    }
    if (errors.length) throw new AggregateError(errors, `stopping what the fixture held: ${errors.map((e) => e.message).join("; ")}`);
  }

  afterEach(async (t) => {
    if (!t.passed || unstarted.length) for (const line of failureReport(displays, bars)) t.diagnostic(line);
    await release("test");
    await failIfUnstarted();
  });
  after(async () => {
    try {
      await release("all");
    } finally {
      removeTempDirs();
    }
  });

  const app = {
    /** The block's display (the first one `display()` started). */
    x: null,

    /**
     * Holds `thing` (a function, a child process or anything with stop()) to be stopped with the
     * things of its `kind` (one of STOP_ORDER), after the block or, with scope "test", after the
     * test. Answers `thing`.
     */
    own(thing, { kind = "fake", scope = "block" } = {}) {
      if (!STOP_ORDER.includes(kind)) throw new TypeError(`no such kind of thing to hold: ${kind}`);
      const stop = stopperOf(thing);
      held.push({ kind, scope, stop: async () => stop() });
      return thing;
    },

    /** The block's set-up (a before hook); should it fail, its error carries the failure report. */
    setUp(fn) {
      before(async () => {
        try {
          await fn();
          await failIfUnstarted();
        } catch (error) {
          const report = failureReport(displays, bars).join("\n");
          throw new Error(`the set-up failed: ${error?.message ?? error}\n${report}`, { cause: error });
        }
      });
    },

    /** Starts Xvfb + openbox (startDisplay's options); the first becomes `x`. */
    async display(options) {
      const x = app.own(await startDisplay(options), { kind: "display" });
      displays.push(x);
      app.x ??= x;
      return x;
    },

    /**
     * Launches a bar (launchBar's options) on `x` unless a display is given, with a singleton
     * folder of its own unless one is given; `scope` as for `own`.
     */
    bar({ scope, ...options } = {}) {
      const display = options.display ?? app.x?.display;
      if (!display) throw new Error("no display: start one with app.display() first");
      const bar = launchBar({ singletonDir: tempDir(), ...options, display });
      bars.push(bar);
      return app.own(bar, { kind: "bar", scope });
    },

    /** The plain window of another application on `x`, titled `title`. */
    async otherWindow(title, { scope } = {}) {
      return app.own(await startOtherWindow(app.x.display, title), { kind: "client", scope });
    },

    /** Another program on `x` (a compositor, say): spawn's options, `scope` as for `own`. */
    client(program, args = [], { scope, ...options } = {}) {
      const env = { ...process.env, ...NO_SESSION_BUS, ...options.env, DISPLAY: app.x.display };
      const child = spawnProgram(program, args, { stdio: "ignore", ...options, env }, (error) => unstarted.push(error));
      return app.own(child, { kind: "client", scope });
    },

    /** A program that holds Alt+Space on `x` the way another application would; answers once it does. */
    async keyHolder({ scope } = {}) {
      const holder = app.client(holdKey, [], { scope, stdio: ["ignore", "pipe", "ignore"] });
      await new Promise((resolve, reject) => {
        holder.stdout?.once("data", resolve);
        holder.once("exit", (code) => reject(holder.spawnError ?? new Error(`hold_key ended with ${code}`)));
      });
      return holder;
    },

    /** A Secret Service for `home` (see secret_service.mjs). */
    async keyring({ home, scope }) {
      return app.own(await startSecretService({ home }), { kind: "keyring", scope });
    },

    /** Holds a fake service (or the promise of one) as a fake; answers the service. */
    async fake(started, { scope } = {}) {
      return app.own(await started, { kind: "fake", scope });
    },
  };
  return app;
}
