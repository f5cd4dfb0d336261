// Shared pieces of the whole-app tests: a private X display with a window manager, the real
// executable started with a temporary HOME, its output read line by line, and the X tools.
//
// A test file starts what it needs through the fixture of fixture.mjs, one per describe block:
// it holds the display, the bars, the other programs on the display, the keyring and the fake
// services, stops them all in the right order once the block is done (also when its set-up
// failed half-way), removes the temporary folders last, and on a failed test reports the bars'
// last log lines and the window manager's view. A test file needs no before() or after() of its
// own:
//
//   describe("…", () => {
//     const app = appFixture();
//     let x;
//     let bar;
//     app.setUp(async () => {                       // before(), with the report should it fail
//       x = await app.display();                    // startDisplay; the block's display: app.x
//       const home = tempDir("vantu-home-");
//       const keyring = await app.keyring({ home });
//       const cloud = await app.fake(startFakeCloud());   // any fake service (or its promise)
//       bar = app.bar({ home, env: { ...cloud.env, ...keyring.env } });   // launchBar on app.x
//       await bar.ready();
//     });
//     test("…", async () => {
//       const other = await app.otherWindow("other-app", { scope: "test" });  // gone after the test
//       …
//     });
//   });
//
// Also: app.client(program, args) for another program on the display (a compositor),
// app.keyHolder() for a program holding Alt+Space, app.own(thing, { kind, scope }) for anything
// else with stop(). The folders tempDir() makes go once the block is done. A bar has stopped
// once every process it started (its web and network processes) has ended too.
//
// Environment:
//   VANTU_BUILD          build folder (default: build/ of this checkout)
//   VANTU_TEST_DISPLAYS  display numbers to choose from, "31-39" (default "90-159"); the first
//                        free one is taken
//   VANTU_TEST_LOAD      "1" (one busy process per core) or a number of busy processes: started
//                        with the first display, beside the bar, until the test process ends
//
// The bar is started with VANTU_TEST_HOOKS (see src/shell/test_hooks.hpp): its page logs the
// window events it receives and the texts of its live regions, calls commands through its own
// bridge on request (`bar.call`), answers probes of the page (`bar.probe`) and tells where its
// elements are (`bar.query`). One request at a time per bar: they share the command file.
import { spawn, execFileSync } from "node:child_process";
import { existsSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { availableParallelism, tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { setTimeout as sleep } from "node:timers/promises";
import { noProductionEnv } from "./no_production.mjs";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
export const buildDir = path.resolve(process.env.VANTU_BUILD ?? path.join(root, "build"));
export const resultsDir = path.join(root, "build", "test-results");
export const barExecutable = path.join(buildDir, "vantudesk");
export const otherWindowExecutable = path.join(buildDir, "tests", "other_window");

/**
 * How long a wait may take before a test gives up: a guard against hanging, never a measure of
 * speed. Generous, since the tests must pass with every core of the machine busy.
 */
export const PATIENCE_MS = 60000;

/**
 * Polls `probe` until it answers something truthy; fails with `what` (a text, or a function
 * answering one at the time of failure) after `timeout` ms.
 */
export async function waitFor(probe, { timeout = PATIENCE_MS, interval = 50, what = "condition" } = {}) {
  const deadline = Date.now() + timeout;
  for (;;) {
    const value = await probe();
    if (value) return value;
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${typeof what === "function" ? what() : what}`);
    await sleep(interval);
  }
}

function displayRange() {
  const [from, to] = (process.env.VANTU_TEST_DISPLAYS ?? "90-159").split("-").map(Number);
  const out = [];
  for (let n = from; n <= (to ?? from); n++) out.push(n);
  return out;
}

/**
 * What the tests did to the displays (activations, keys, typing, pointer presses), with when:
 * a failure report sets it among the bar's log lines, which are timed alike.
 */
export const steps = [];

/** Runs an xdotool action on `display` and notes it among the steps. */
function act(display, args) {
  const step = { at: performance.now(), display, text: `xdotool ${args.join(" ")}` };
  steps.push(step);
  try {
    return xtool(display, "xdotool", args);
  } finally {
    step.done = performance.now();
  }
}

/** A collected child process: its output as lines, when each came (performance.now()), and its end. */
function track(child) {
  const lines = [];
  const times = [];
  const listeners = new Set();
  const feed = (stream) => {
    let rest = "";
    stream.setEncoding("utf8");
    stream.on("data", (chunk) => {
      rest += chunk;
      const parts = rest.split("\n");
      rest = parts.pop();
      for (const line of parts) {
        lines.push(line);
        times.push(performance.now());
        for (const listener of listeners) listener();
      }
    });
  };
  if (child.stdout) feed(child.stdout);
  if (child.stderr) feed(child.stderr);
  const exited = new Promise((resolve) => {
    child.on("exit", (code, signal) => {
      for (const listener of listeners) listener();
      resolve({ code, signal });
    });
  });
  let ended = null;
  exited.then((result) => (ended = result));
  return {
    child,
    lines,
    times,
    exited,
    get ended() {
      return ended;
    },
    /** Lines matching `pattern` (a RegExp or a substring). */
    matching(pattern) {
      return lines.filter((l) => (pattern instanceof RegExp ? pattern.test(l) : l.includes(pattern)));
    },
    /** Waits until at least `count` lines match; answers them. */
    async waitForLines(pattern, { count = 1, timeout = PATIENCE_MS } = {}) {
      return waitFor(
        () => {
          if (child.spawnError) throw child.spawnError;
          const hits = this.matching(pattern);
          return hits.length >= count ? hits : null;
        },
        { timeout, what: () => `${count} line(s) matching ${pattern}\n--- output so far:\n${lines.join("\n")}` },
      );
    },
  };
}

/**
 * Starts a program as spawn() does, but a program that cannot be started (not installed, not
 * executable) does not end the whole test process: its child carries `spawnError`, counts as
 * ended, and emits "exit" with code null; `onError` hears of it too.
 */
export function spawnProgram(program, args = [], options = {}, onError = () => {}) {
  const child = spawn(program, args, options);
  child.once("error", (error) => {
    child.spawnError = new Error(`${program} could not be started: ${error.message}`, { cause: error });
    onError(child.spawnError);
    // Node reports a program that never started with "error" and "close" alone.
    if (child.exitCode === null && child.signalCode === null) child.emit("exit", null, null);
  });
  return child;
}

/** Whether the child process `child` has ended (or never started). */
export const ended = (child) => child.exitCode !== null || child.signalCode !== null || Boolean(child.spawnError);

/**
 * No session bus: a bar or another program of a test that does not start its own bus reaches
 * none, never the desktop of whoever runs the tests (a due reminder, a stored secret). Without
 * any address GLib would start one of its own for the display.
 */
export const NO_SESSION_BUS = { DBUS_SESSION_BUS_ADDRESS: "unix:path=/nonexistent/vantu-test-bus" };

/** A process's state letter, parent and group as /proc says them; null once it is gone. */
export function processStatus(pid) {
  let stat;
  try {
    stat = readFileSync(`/proc/${pid}/stat`, "utf8");
  } catch {
    return null;
  }
  // After the command's closing parenthesis: state, parent, group, …
  const [state, parent, group] = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
  return { state, parent: Number(parent), group: Number(group) };
}

/** The processes running now, as ids. */
export const processIds = () => readdirSync("/proc").filter((name) => /^\d+$/.test(name)).map(Number);

/** The processes of the group `pgid` that are still running (an ended one not yet reaped left out). */
function groupMembers(pgid) {
  return processIds().filter((pid) => {
    const status = processStatus(pid);
    return status?.group === pgid && status.state !== "Z";
  });
}

/**
 * Waits until every process of the group `pgid` has ended: what a program started (the bar's
 * web and network processes) outlives it for a while, still writing into its home. What is
 * still there after `grace` ms is killed.
 */
async function endGroup(pgid, { grace = 10000 } = {}) {
  const empty = () => groupMembers(pgid).length === 0;
  if (await waitFor(empty, { timeout: grace, interval: 100 }).catch(() => false)) return;
  try {
    process.kill(-pgid, "SIGKILL");
  } catch {
    return;  // gone in the meantime
  }
  await waitFor(empty, { interval: 100, what: () => `the processes of group ${pgid} to end: ${groupMembers(pgid).join(", ")}` });
}

/** Ends a child process: SIGTERM, then SIGKILL if it is still there after `grace` ms. */
export async function stopChild(child, { grace = 3000 } = {}) {
  if (ended(child)) return;
  const gone = new Promise((resolve) => child.once("exit", resolve));
  child.kill("SIGTERM");
  await Promise.race([gone, sleep(grace).then(() => child.kill("SIGKILL"))]);
}

// Each busy process spins until its parent goes away, so a test run that dies leaves none behind.
const SPIN = `const parent = ${process.pid};
const alive = () => { try { process.kill(parent, 0); return true; } catch { return false; } };
for (let i = 1; ; i++) if (i % 5e7 === 0 && !alive()) process.exit(0);`;

/**
 * Keeps `count` cores busy (default: every core) with processes that spin at the ordinary
 * priority, as builds and calls beside the bar do. Answers { count, stop() }.
 */
export function startLoad({ count = availableParallelism() } = {}) {
  const spinners = Array.from({ length: count }, () => {
    const child = spawnProgram(process.execPath, ["-e", SPIN], { stdio: "ignore" });
    child.unref();  // the test process ends when its tests do, and takes them along
    return child;
  });
  const stop = () => {
    for (const child of spinners) if (child.exitCode === null && child.signalCode === null) child.kill("SIGKILL");
  };
  process.once("exit", stop);
  return { count, stop };
}

let loadFromEnv = null;
/** The load that VANTU_TEST_LOAD asks for, started once per test process. */
function loadAsConfigured() {
  const wanted = process.env.VANTU_TEST_LOAD;
  if (loadFromEnv || !wanted || wanted === "0") return;
  const count = Number(wanted) > 1 ? Number(wanted) : availableParallelism();
  loadFromEnv = startLoad({ count });
}

/** A real press of the primary button at screen coordinates: "click" lets go at once, "down" holds it. */
function pressAt(display, x, y, press = "click") {
  // No --sync: it waits for a motion that never comes when the pointer is already there. The
  // server takes the move before the press either way.
  act(display, ["mousemove", String(x), String(y), press === "down" ? "mousedown" : "click", "1"]);
}

/** Runs an X tool on `display` and answers its trimmed output ("" when it fails). */
export function xtool(display, tool, args) {
  try {
    return execFileSync(tool, args, {
      env: { ...process.env, DISPLAY: display },
      encoding: "utf8",
      stdio: ["ignore", "pipe", "ignore"],
      timeout: 30000,
    }).trim();
  } catch {
    return "";
  }
}

/** Window geometry {x, y, width, height} from xdotool. */
function windowGeometry(display, win) {
  const text = xtool(display, "xdotool", ["getwindowgeometry", "--shell", String(win)]);
  const get = (key) => Number((text.match(new RegExp(`^${key}=(-?\\d+)`, "m")) ?? [])[1]);
  return { x: get("X"), y: get("Y"), width: get("WIDTH"), height: get("HEIGHT") };
}

/**
 * What the X server says of a window, from xwininfo: {x, y, width, height} on the screen and its
 * mapState ("IsViewable", "IsUnMapped", "IsUnviewable"; NaN and "" when there is no such window).
 */
export function windowInfo(display, win) {
  const text = xtool(display, "xwininfo", ["-id", String(win)]);
  const get = (key) => Number((text.match(new RegExp(`^\\s*${key}:\\s*(-?\\d+)`, "m")) ?? [])[1]);
  return {
    x: get("Absolute upper-left X"),
    y: get("Absolute upper-left Y"),
    width: get("Width"),
    height: get("Height"),
    mapState: (text.match(/^\s*Map State:\s*(\S+)/m) ?? [])[1] ?? "",
  };
}

/** The bar windows (decimal ids) that process `pid` shows on `display`; none yet: []. */
export function barWindows(display, pid) {
  const found = xtool(display, "xdotool", ["search", "--all", "--pid", String(pid), "--name", "^Vantu$"]);
  return found ? found.split("\n") : [];
}

// Openbox's theme lies in the system's data folders: with XDG_DATA_DIRS pointing elsewhere it
// gives up at start.
const SYSTEM_DIRS = { XDG_DATA_DIRS: "/usr/local/share:/usr/share", XDG_CONFIG_DIRS: "/etc/xdg" };
/** How much of openbox's own output a failure shows. */
const WM_LINES = 20;

/**
 * Starts Xvfb on the first free display of the range and openbox on it (with `openboxConfig`,
 * an rc.xml, when given). Answers
 * { display, stop(), activeWindow(), wmState(win), click(x, y), activate(win) }. Should openbox
 * not come up, the server goes too, and the error carries what openbox said.
 */
export async function startDisplay({ openboxConfig } = {}) {
  loadAsConfigured();
  for (const n of displayRange()) {
    const lock = `/tmp/.X${n}-lock`;
    if (existsSync(lock) || existsSync(`/tmp/.X11-unix/X${n}`)) continue;
    const display = `:${n}`;
    // -noreset: a server that starts over when its last client leaves can take the window
    // manager down with it while a probe comes and goes.
    const server = spawnProgram("Xvfb", [display, "-screen", "0", "1280x800x24", "-nolisten", "tcp", "-noreset"], {
      stdio: "ignore",
    });
    // Another test run may start a server on the same number at the same moment: the display is
    // ours once the lock file names our server.
    const ours = () => {
      try {
        return existsSync(`/tmp/.X11-unix/X${n}`) && readFileSync(lock, "utf8").trim() === String(server.pid);
      } catch {
        return false;
      }
    };
    const up = await waitFor(() => ended(server) || ours(), { timeout: 30000, what: "Xvfb" }).then(ours, () => false);
    if (!up) {
      await stopChild(server);
      continue;  // taken meanwhile: try the next number
    }
    const wmArgs = openboxConfig ? ["--config-file", openboxConfig] : [];
    // Openbox writes what it has to say into its cache folder: one of its own.
    const cache = tempDir("vantu-openbox-");
    const wm = spawnProgram("openbox", ["--sm-disable", ...wmArgs], {
      env: { ...process.env, ...SYSTEM_DIRS, XDG_CACHE_HOME: cache, DISPLAY: display },
      stdio: "ignore",
    });
    const said = () => {
      try {
        return readFileSync(path.join(cache, "openbox", "openbox.log"), "utf8").split("\n").filter(Boolean).slice(-WM_LINES);
      } catch {
        return [];
      }
    };
    // Openbox announces itself on the root window before it loads its theme, and one that gives
    // up leaves the announcement behind; the work area comes once it has its theme.
    const announced = () => {
      const root = xtool(display, "xprop", ["-root", "_NET_SUPPORTING_WM_CHECK", "_NET_WORKAREA"]);
      return root.includes("window id") && root.includes("_NET_WORKAREA(CARDINAL)");
    };
    const running = await waitFor(() => ended(wm) || announced(), { timeout: 30000, what: "openbox" }).then(
      () => !ended(wm),
      () => false,
    );
    if (!running) {
      await stopChild(wm);
      await stopChild(server);
      const how = ended(wm) ? `ended (${wm.signalCode ?? `code ${wm.exitCode}`})` : "did not come up";
      throw new Error(`openbox on ${display} ${how}; it said:\n${said().join("\n")}`);
    }
    return makeDisplay(display, server, wm, said);
  }
  throw new Error("no free X display in VANTU_TEST_DISPLAYS");
}

function makeDisplay(display, server, wm, wmSaid) {
  let stopped = false;
  let paused = false;
  return {
    display,
    get stopped() {
      return stopped;
    },
    async stop() {
      stopped = true;
      await stopChild(wm);
      await stopChild(server);
    },
    /** Stops the window manager where it is (a machine too busy to run it), and lets it go on. */
    pauseWindowManager() {
      wm.kill("SIGSTOP");
      paused = true;
    },
    resumeWindowManager() {
      wm.kill("SIGCONT");
      paused = false;
    },
    /** The window manager's state in words: "running", "paused" or how it ended. */
    windowManagerState() {
      if (ended(wm)) return `ended (${wm.signalCode ?? `code ${wm.exitCode}`})`;
      return paused ? "paused" : "running";
    },
    /** The last lines the window manager wrote. */
    windowManagerOutput() {
      return wmSaid();
    },
    /**
     * A round trip through the window manager: it takes requests up in order, so once it has
     * answered this one it has taken up every request and pointer motion that reached the
     * server before (a drag a window asked for among them). It adds a desktop and takes it away.
     */
    async syncWindowManager() {
      const desktops = () => Number(xtool(display, "xprop", ["-root", "_NET_NUMBER_OF_DESKTOPS"]).split("=")[1]);
      const count = desktops();
      for (const wanted of [count + 1, count]) {
        xtool(display, "wmctrl", ["-n", String(wanted)]);
        await waitFor(() => desktops() === wanted, { what: () => `the window manager to keep ${wanted} desktops; it keeps ${desktops()}` });
      }
    },
    /** The window manager's active window as a decimal id ("" when none). */
    activeWindow() {
      return xtool(display, "xdotool", ["getactivewindow"]);
    },
    /** The _NET_WM_STATE atoms of a window. */
    wmState(win) {
      const text = xtool(display, "xprop", ["-id", String(win), "_NET_WM_STATE"]);
      return text.includes("=") ? text.split("=")[1].split(",").map((s) => s.trim()) : [];
    },
    /** Window geometry {x, y, width, height} from xdotool. */
    geometry(win) {
      return windowGeometry(display, win);
    },
    /** A real pointer click at screen coordinates. */
    click(x, y) {
      pressAt(display, x, y);
    },
    /** Activates a window through the window manager, as a task bar would. */
    activate(win) {
      act(display, ["windowactivate", "--sync", String(win)]);
    },
    /** Types text on the keyboard into whatever has the focus. */
    type(text) {
      act(display, ["type", "--delay", "60", text]);
    },
    /** Presses one key (an X key name such as "Return"). */
    key(name) {
      act(display, ["key", name]);
    },
    /**
     * Saves the whole screen, or only `window` (an X window id) as it shows on the screen, as
     * build/test-results/`name`; answers the file.
     */
    screenshot(name, { window } = {}) {
      mkdirSync(resultsDir, { recursive: true });
      const file = path.join(resultsDir, name);
      const crop = [];
      if (window) {
        const g = windowGeometry(display, window);
        crop.push("-crop", `${g.width}x${g.height}+${g.x}+${g.y}`, "+repage");
      }
      execFileSync("import", ["-window", "root", ...crop, "-strip", file], { env: { ...process.env, DISPLAY: display } });
      return file;
    },
  };
}

const tempDirs = new Set();

/** A fresh temporary folder; removed by `removeTempDirs()`. */
export function tempDir(prefix = "vantu-app-") {
  const dir = mkdtempSync(path.join(tmpdir(), prefix));
  tempDirs.add(dir);
  return dir;
}

/** Removes every folder `tempDir` made (call it once the launches using them have ended). */
export function removeTempDirs() {
  for (const dir of tempDirs) rmSync(dir, { recursive: true, force: true });
  tempDirs.clear();
}

/** What the bar logs when it shows its window because the page has not asked within 5 s. */
export const SHOW_FALLBACK = "[window] 5s 前端未 ready_show，兜底显示";
/** What it logs once it has shown the window, for the page or the fallback. */
const SHOWN = "[window] ready_show 完成";
/** What it logs once its fallback has parked the window again, 80 ms after the start. */
const PARKED = "[window] 延迟80ms(仍隐藏)";
/** What the test hook logs for each press of the pointer in the page. */
const PRESS = "[test-hook] press ";
/** What the test hook logs when the shell has answered the page's global shortcut. */
const SHORTCUT_ANSWERED = "[test-hook] shortcut ";

function appEnv(display, home, singletonDir, extra) {
  return {
    ...process.env,
    DISPLAY: display,
    HOME: home,
    XDG_CONFIG_HOME: path.join(home, ".config"),
    XDG_DATA_HOME: path.join(home, ".local/share"),
    XDG_CACHE_HOME: path.join(home, ".cache"),
    VANTU_SINGLETON_DIR: singletonDir,
    VANTU_TEST_HOOKS: path.join(home, "test-command.json"),
    NO_AT_BRIDGE: "1",
    // A test that wants a bus (a keyring, a notification service) hands its address in `extra`.
    ...NO_SESSION_BUS,
    // Nothing off this machine: a setting no fake stands in for fails at once.
    ...noProductionEnv,
    ...extra,
  };
}

/**
 * Starts the bar. `singletonDir` stands in for /tmp (lock file and socket); launches that share
 * it see each other. Answers a handle with its output lines, `ready()`, `window()`, `call()`.
 */
export function launchBar({
  display,
  singletonDir,
  home = tempDir("vantu-home-"),
  env = {},
  executable = barExecutable,
}) {
  // A group of its own, so that its stop waits for every process it started.
  const child = spawnProgram(executable, [], {
    env: appEnv(display, home, singletonDir, env),
    stdio: ["ignore", "pipe", "pipe"],
    detached: true,
  });
  const run = track(child);
  const held = Boolean(env.VANTU_TEST_HOLD_PAGE);
  // Each press `pressOn` makes carries a number of its own, which its line in the log names.
  let pressesMade = 0;
  // Writes a request to the command file and answers the JSON after `marker` in its log line.
  const request = async (command, marker) => {
    // A request before the page's document exists would be evaluated in no page at all: the
    // bar can show itself (its fallback) before its page is up on a busy machine.
    await run.waitForLines("[test-hook] ready");
    const tag = `[test-hook] ${marker}`;
    const seen = run.matching(tag).length;
    writeFileSync(path.join(home, "test-command.json"), JSON.stringify(command));
    child.kill("SIGUSR2");
    const [line] = (await run.waitForLines(tag, { count: seen + 1 })).slice(seen);
    return JSON.parse(line.slice(line.indexOf(tag) + tag.length));
  };
  return Object.assign(run, {
    home,
    display,
    pid: child.pid,
    /**
     * Waits until the bar is up as a person meets it: shown, with no other show to come, and its
     * global shortcut taken (or refused) at its page's request. A show places the bar and rests
     * it, undoing whatever a test did to the window before it. The page asks to be shown once;
     * the fallback hides the window again 80 ms after the start (a show the page asked for
     * before that is undone) and shows it at 5 s if it is hidden then, so the page's own show may
     * come before or after the fallback's on a busy machine. The shortcut comes later than
     * either, once the page's script has taken the bar over; a held page has not, and is ready
     * once shown.
     */
    async ready() {
      const settled = () => {
        if (child.spawnError) throw child.spawnError;
        const parked = run.lines.findIndex((line) => line.includes(PARKED));
        if (parked < 0 || !run.lines.slice(parked).some((line) => line.includes(SHOWN))) return false;
        const pageShown = run.matching(SHOWN).length > run.matching(SHOW_FALLBACK).length;
        return pageShown && (held || run.matching(SHORTCUT_ANSWERED).length > 0);
      };
      await waitFor(settled, {
        what: () => `the page's own show and its shortcut\n--- output so far:\n${run.lines.join("\n")}`,
      });
    },
    /** The bar's toplevel X window (decimal id). */
    async window() {
      return waitFor(() => barWindows(display, child.pid)[0], { what: "the bar's window" });
    },
    /** Waits until the bar's window stands at `size` ({width, height}) on the screen. */
    async waitForSize(size) {
      const win = await this.window();
      let now = null;
      return waitFor(
        () => {
          now = windowGeometry(display, win);
          return now.width === size.width && now.height === size.height;
        },
        { what: () => `the window at ${size.width}×${size.height}; it is ${now?.width}×${now?.height}` },
      );
    },
    /**
     * What the page's console reported as errors so far: console.error, uncaught exceptions and
     * unhandled promise rejections all arrive as "… CONSOLE ERROR …" lines.
     */
    pageErrors() {
      return run.matching(/\bCONSOLE ERROR /);
    },
    /** Calls a command through the page's bridge; answers the reply envelope. */
    async call(cmd, args = {}) {
      return request({ cmd, args }, `reply ${cmd} `);
    },
    /**
     * The page's elements matching a CSS selector, in document order:
     * [{text, label, value, focused, x, y, width, height}] with x, y inside the window.
     */
    async query(selector) {
      return request({ query: selector }, `query ${JSON.stringify(selector)} `);
    },
    /** Polls `query(selector)` until `accept(element)` holds for one of them; answers it. */
    async element(selector, accept = () => true, { timeout = PATIENCE_MS } = {}) {
      let last = [];
      return waitFor(
        async () => {
          last = (await this.query(selector)) ?? [];
          return last.find(accept);
        },
        { timeout, interval: 100, what: () => `an element ${selector}; last seen ${JSON.stringify(last)}` },
      );
    },
    /**
     * Presses the primary button on the middle of an element of the page (`press`: "click" lets
     * go at once, "down" holds it), once a press there meets it: the window has the size the page
     * last aimed it at, the element lies in the page's viewport and held still over two frames,
     * and the window stands where it stood and is as large as the page inside it. `which` picks
     * among the elements `selector` finds: none for the first, a text (its aria-label, else its
     * text, as the "rect" probe matches) or a function that accepts what `query` says of one.
     * `scroll: false` leaves the element where the page has it (a test that scrolls as a user
     * does); else it is scrolled into view. Fails when the press met something else, saying what.
     */
    async pressOn(selector, which, press = "click", { scroll = true } = {}) {
      const win = await this.window();
      const byText = typeof which === "string" ? { text: which } : {};
      const accept = typeof which === "function" ? which : () => true;
      const wanted = `${selector}${byText.text === undefined ? "" : ` "${byText.text}"`}`;
      const id = ++pressesMade;
      let seen = null;
      const aimed = await waitFor(
        async () => {
          let index = 0;
          if (typeof which === "function") {
            index = ((await this.query(selector)) ?? []).findIndex(accept);
            if (index < 0) return null;
          }
          const before = windowGeometry(display, win);
          const place = await this.probe("place", { selector, ...byText, index, scroll, press: id });
          const after = windowGeometry(display, win);
          seen = { place, window: after };
          if (!place || !accept(place) || !place.sized || !place.inView || !place.still || place.rect.width <= 0) return null;
          const steady = JSON.stringify(before) === JSON.stringify(after);
          const fitted = after.width === place.viewport.width && after.height === place.viewport.height;
          return steady && fitted ? { place, window: after } : null;
        },
        { what: () => `${wanted} where the page says it is; last seen ${JSON.stringify(seen)}` },
      );
      const { rect } = aimed.place;
      const x = aimed.window.x + Math.round(rect.x + rect.width / 2);
      const y = aimed.window.y + Math.round(rect.y + rect.height / 2);
      pressAt(display, x, y, press);
      const ours = (line) => {
        const logged = JSON.parse(line.slice(line.indexOf(PRESS) + PRESS.length));
        return logged.id === id ? logged : null;
      };
      const met = await waitFor(() => run.matching(PRESS).map(ours).find(Boolean)).catch(() => {
        throw new Error(`the press on ${wanted} at ${x},${y} reached no element of the page`);
      });
      if (!met.hit) {
        throw new Error(`the press on ${wanted} at ${x},${y} met ${met.met} instead; it is now ${JSON.stringify(met.aimedNow)}`);
      }
    },
    /** Clicks an element of the page as `pressOn` presses it (`options` as there). */
    async clickOn(selector, which, options) {
      await this.pressOn(selector, which, "click", options);
    },
    /** Holds the primary button down on an element of the page until `whileHeld` is done. */
    async holdOn(selector, which, whileHeld) {
      try {
        await this.pressOn(selector, which, "down");
        await whileHeld();
      } finally {
        act(display, ["mouseup", "1"]);
      }
    },
    /**
     * Runs a probe of the page (see src/shell/test_hooks.hpp): "rect" and "text" of the element
     * that {selector, text} finds, "files" chosen in a file input; answers its result.
     */
    async probe(name, args = {}) {
      return request({ probe: name, args }, `probe ${name} `);
    },
    /** Ends the bar, and then waits for every process it started to end too. */
    async stop() {
      if (!run.ended) {
        child.kill("SIGTERM");
        const exitedInTime = await Promise.race([run.exited, sleep(5000).then(() => null)]);
        if (!exitedInTime) child.kill("SIGKILL");
      }
      const result = await run.exited;
      if (child.pid) await endGroup(child.pid);
      return result;
    },
  });
}

/** Opens the tools panel from the bar. */
export async function openToolsPanel(bar) {
  await bar.clickOn('button[aria-label="常用工具"]');
  await bar.element('section[aria-label="效率工具"]');
}

/** Starts the plain window of another application; answers { window, stop() }. */
export async function startOtherWindow(display, title = "other-window") {
  const child = spawnProgram(otherWindowExecutable, [title], {
    env: { ...process.env, ...NO_SESSION_BUS, DISPLAY: display, NO_AT_BRIDGE: "1" },
    stdio: "ignore",
  });
  const stop = async () => {
    if (!ended(child)) child.kill("SIGKILL");
  };
  try {
    const window = await waitFor(
      () => xtool(display, "xdotool", ["search", "--onlyvisible", "--name", `^${title}$`]).split("\n")[0],
      { what: `window ${title}` },
    );
    // Mapped is not yet managed: the window manager's answer to the first map (which may also give
    // the new window the focus) must not land in the middle of a test's focus steps.
    await waitFor(() => xtool(display, "xprop", ["-id", window, "WM_STATE"]).includes("Normal"), {
      what: `the window manager to manage ${title}`,
    });
    return { window, stop };
  } catch (error) {
    await stop();
    throw error;
  }
}
