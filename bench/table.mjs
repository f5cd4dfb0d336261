// Every benchmark of the project in one table: each figure beside its baseline measured side by
// side in the same run, the ratio of the medians, and the spread (lowest-highest of the runs).
// Then the start-up breakdown of the bar, then the figures of every other benchmark: each
// executable the build lists in bench/bench-targets.txt, each bench/*.mjs script and each
// bench/*.vitest.config.mjs suite.
//
//   node bench/table.mjs <build folder>
//     BENCH_RUNS=n       start-up runs (default 9); also handed to the other benchmarks
//     BENCH_IDLE_RUNS=n  idle CPU windows (default 3)
//     BENCH_IDLE_S=s     seconds of each idle CPU window (default 30)
//     BENCH_IDLE_AFTER_S=s  seconds from first paint to the start of each idle CPU window
//                        (default 60: at rest, once the start-up's idle work is done; the
//                        panels' code loads at idle moments in the first seconds)
//     BENCH_QUICK=1      the smoke run of the tests: one run of each, short windows
//     BENCH_COMPARE=exe  another build of the bar (before a change), measured in the same turns
//     BENCH_OTHERS=0     the table and the breakdown only, without the other benchmarks
//
// Fails (exit 1) only when a benchmark cannot start, crashes or prints no figure: never on a time.
import { execFileSync, spawn } from "node:child_process";
import { existsSync, mkdirSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from "node:fs";
import http from "node:http";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { setTimeout as sleep } from "node:timers/promises";

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, "..");
const build = path.resolve(process.argv[2] ?? path.join(root, "build"));
process.env.VANTU_BUILD = build;
// Displays of their own, away from the whole-app tests' default range.
process.env.VANTU_TEST_DISPLAYS ??= "600-699";

const { startDisplay, tempDir, removeTempDirs, waitFor } = await import("../tests/app/harness.mjs");
const { startFakeCloud } = await import("../tests/app/fake_cloud.mjs");
const { startFakeAuth } = await import("../tests/app/fake_auth.mjs");
const { secretServiceMissing, startSecretService } = await import("../tests/app/secret_service.mjs");

const quick = !["", "0", undefined].includes(process.env.BENCH_QUICK);
const count = (name, normal) => Number(quick ? 1 : (process.env[name] ?? normal));
const runs = count("BENCH_RUNS", 9);
const idleRuns = count("BENCH_IDLE_RUNS", 3);
const idleSeconds = quick ? 3 : Number(process.env.BENCH_IDLE_S ?? 30);
const settleMs = 3000;
const idleAfterMs = quick ? settleMs : Number(process.env.BENCH_IDLE_AFTER_S ?? 60) * 1000;
const TICKS_PER_S = Number(execFileSync("getconf", ["CLK_TCK"], { encoding: "utf8" }).trim());
const BAR = path.join(build, "vantudesk");
const BLANK = path.join(build, "bench", "blank_window");
const BRIDGE = path.join(build, "bench", "bridge_bench");
const WATCH = path.join(build, "bench", "screen_watch");
const OTHER = process.env.BENCH_COMPARE ? path.resolve(process.env.BENCH_COMPARE) : null;
const SHOWN = "[window] ready_show 完成";
const SHOW_ASKED = "[window] ready_show 收到";

const failures = [];
const fail = (what, why) => failures.push(`${what}: ${why}`);

// ---- numbers ----------------------------------------------------------------------------
const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length ? (s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2) : NaN;
};
const spread = (xs, digits = 0) => (xs.length ? `${Math.min(...xs).toFixed(digits)}-${Math.max(...xs).toFixed(digits)}` : "-");
const ratio = (a, b) => (b > 0 ? `${(a / b).toFixed(2)}x` : "-");

// ---- processes --------------------------------------------------------------------------
/** Starts a program; answers { child, lines, at(pattern), waitFor(pattern), stop() }, times in ms. */
function start(file, { env = {}, display, args = [], stdin = "ignore" }) {
  const started = performance.timeOrigin + performance.now();
  const child = spawn(file, args, { env: { ...process.env, DISPLAY: display, NO_AT_BRIDGE: "1", ...env }, stdio: [stdin, "pipe", "pipe"] });
  const lines = [];  // [{ text, at }]
  const waiters = new Set();
  for (const stream of [child.stdout, child.stderr]) {
    let rest = "";
    stream.setEncoding("utf8");
    stream.on("data", (chunk) => {
      const at = performance.timeOrigin + performance.now();
      const parts = (rest + chunk).split("\n");
      rest = parts.pop();
      for (const text of parts) lines.push({ text, at });
      for (const w of waiters) w();
    });
  }
  const exited = new Promise((resolve) => child.on("exit", (code, signal) => resolve({ code, signal })));
  let ended = null;
  exited.then((e) => {
    ended = e;
    for (const w of waiters) w();
  });
  const find = (pattern) => lines.find((l) => l.text.includes(pattern));
  return {
    child,
    started,
    lines,
    find,
    /** Waits for a line; answers it, or throws when the program ends first or after `timeout` ms. */
    waitFor(pattern, timeout = 60000) {
      return new Promise((resolve, reject) => {
        const check = () => {
          const hit = find(pattern);
          if (hit || ended) {
            waiters.delete(check);
            clearTimeout(timer);
            if (hit) resolve(hit);
            else reject(new Error(`${path.basename(file)} ended (${ended.code ?? ended.signal}) before "${pattern}"\n${lines.slice(-15).map((l) => l.text).join("\n")}`));
          }
        };
        const timer = setTimeout(() => {
          waiters.delete(check);
          reject(new Error(`no "${pattern}" from ${path.basename(file)} within ${timeout} ms\n${lines.slice(-15).map((l) => l.text).join("\n")}`));
        }, timeout);
        waiters.add(check);
        check();
      });
    },
    async stop() {
      if (ended) return ended;
      child.kill("SIGTERM");
      const result = await Promise.race([exited, sleep(5000).then(() => null)]);
      if (result) return result;
      for (const pid of tree(child.pid)) try { process.kill(pid, "SIGKILL"); } catch { /* gone */ }
      return exited;
    },
  };
}

/** A process and all its descendants. */
function tree(pid) {
  const children = new Map();
  for (const line of execFileSync("ps", ["-e", "-o", "pid=,ppid="], { encoding: "utf8" }).trim().split("\n")) {
    const [p, pp] = line.trim().split(/\s+/).map(Number);
    if (!children.has(pp)) children.set(pp, []);
    children.get(pp).push(p);
  }
  const out = [pid];
  for (let i = 0; i < out.length; i++) out.push(...(children.get(out[i]) ?? []));
  return out;
}

const readProc = (file) => {
  try {
    return readFileSync(file, "utf8");
  } catch {
    return "";
  }
};
/** PSS and RSS of the tree in KiB: { pss, rss }. */
const treeMemory = (pid) =>
  tree(pid).reduce(
    (sum, p) => {
      const rollup = readProc(`/proc/${p}/smaps_rollup`);
      const kib = (key) => Number(rollup.match(new RegExp(`^${key}:\\s+(\\d+)`, "m"))?.[1] ?? 0);
      return { pss: sum.pss + kib("Pss"), rss: sum.rss + kib("Rss") };
    },
    { pss: 0, rss: 0 },
  );
/** User + system CPU time of the tree in clock ticks. */
const treeTicks = (pid) =>
  tree(pid).reduce((sum, p) => {
    const fields = readProc(`/proc/${p}/stat`).replace(/^.*\) /, "").split(" ");
    return sum + (Number(fields[11]) || 0) + (Number(fields[12]) || 0);
  }, 0);

// ---- the bar and its baseline -----------------------------------------------------------
let screen;
let display;
let cloud;
let auth;
let keyring;
let feed;
const homes = {};

/** The update feed of a user who has the latest version: the automatic check finds nothing. */
async function startUpToDateFeed() {
  const server = http.createServer((req, res) => res.writeHead(204).end());
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return { url: `http://127.0.0.1:${server.address().port}/`, stop: () => new Promise((resolve) => { server.closeAllConnections(); server.close(resolve); }) };
}

/** A HOME for one kind of launch, kept across its runs as a user's is. */
function homeFor(kind) {
  homes[kind] ??= tempDir(`vantu-bench-${kind}-`);
  return homes[kind];
}

function barEnv(kind, extra = {}) {
  const home = homeFor(kind);
  return {
    HOME: home,
    XDG_CONFIG_HOME: path.join(home, ".config"),
    XDG_DATA_HOME: path.join(home, ".local/share"),
    XDG_CACHE_HOME: path.join(home, ".cache"),
    VANTU_SINGLETON_DIR: path.join(home, "singleton"),
    ...cloud.env,
    ...auth.env,
    UPDATE_HOST: feed.url,
    ...extra,
  };
}

function startBlank() {
  return start(BLANK, { display, env: { HOME: homeFor("blank") } });
}

// Signed out, no session bus at all: the signed-in bar's keyring holds a session, and a missing
// bus address would start one of the desktop's.
const NO_BUS = { DBUS_SESSION_BUS_ADDRESS: "unix:path=/nonexistent/vantu-bench-bus" };

/** The bar (kind "signed-out" or "signed-in"), or the other build ("other", signed out). */
function startBar(kind, extra = {}) {
  mkdirSync(path.join(homeFor(kind), "singleton"), { recursive: true });
  const bus = kind === "signed-in" && keyring ? keyring.env : NO_BUS;
  return start(kind === "other" ? OTHER : BAR, { display, env: barEnv(kind, { ...bus, ...extra }) });
}

const startKind = (kind, extra) => (kind === "blank" ? startBlank() : startBar(kind, extra));
const shownLine = (kind) => (kind === "blank" ? "painted" : SHOWN);

// A session the bar takes as fresh at start: no sign-in request is needed.
const SIGNED_IN = { uid: "user-bench", email: "bench@example.com" };
function storeSession() {
  const folder = path.join(homeFor("signed-in"), "Library/Application Support/com.kelmar.vantudesk");
  mkdirSync(folder, { recursive: true, mode: 0o700 });
  const now = Math.floor(Date.now() / 1000);
  const session = { access_token: "access-bench", refresh_token: "refresh-bench", expires_at: now + 7200, refresh_expires_at: now + 2592000, ...SIGNED_IN };
  writeFileSync(path.join(folder, "auth-session.json"), JSON.stringify(session), { mode: 0o600 });
}

// [name, from, to, optional]: an optional step is one that only some builds have. The bar's page
// arrives with its markup: it asks to be shown before its script runs ("page script" = the small
// first script), and the rest of its script loads and takes the markup over after the first
// paint ("interactive"). A build whose page renders at start instead has "first render" (its
// first commit, which is when it answers input), and no "painted" mark.
const STEPS = [
  ["process start", "spawn", "main"],
  ["GTK init", "main", "gtk-init"],
  ["set-up to page asked", "gtk-init", "load-requested"],
  ["web process launch", "load-requested", "page-requested"],
  ["page load", "page-requested", "document-start"],
  ["page script", "document-start", "scripts-run"],
  ["first render", "scripts-run", "first-render", true],
  ["to ask to show", "scripts-run", "show-asked"],
  ["show", "show-asked", "shown"],
  ["shown to painted", "shown", "painted", true],
  // The page's frame reaching the screen: what the watch of the screen saw.
  ["shown to on screen", "shown", "on-screen"],
  ["painted to interactive", "painted", "interactive", true],
  // Within it, the page's own marks: the rest of its script asked for (in the first frame after
  // the window shows), loaded, and the take-over of the markup.
  ["  to code asked", "shown", "app-asked", true],
  ["  code load", "app-asked", "app-loaded", true],
  ["  take-over", "hydrating", "interactive", true],
];

/** The bar's start-up steps in ms since the epoch, from its trace and the runner's clock. */
function steps(run) {
  const at = { spawn: run.started };
  for (const { text } of run.lines) {
    const m = text.match(/\[startup\] (\S+) (\d+)$/);
    if (m && !(m[1] in at)) at[m[1]] = Number(m[2]) / 1000;
  }
  at["show-asked"] = run.find(SHOW_ASKED)?.at;
  at.shown = run.find(SHOWN)?.at ?? run.find("painted")?.at;
  // A page that renders at start answers input from its first commit.
  at.interactive ??= at["first-render"];
  return at;
}



/** Share of a window's first whole picture on the screen that counts as its first paint. */
const PAINTED_SHARE = 0.9;
/** How long the screen must hold still for a picture to count as whole. */
const HELD_MS = 100;

/**
 * Watches the screen (bench/screen_watch.cpp); answers { painted(since), stop() }: painted(since)
 * is when (ms since the epoch) the screen first showed PAINTED_SHARE of the first picture that
 * then held still for HELD_MS, after `since`. What the page adds later (a toast) is not its first
 * paint.
 */
async function watchScreen() {
  const watch = start(WATCH, { display, stdin: "pipe" });
  await watch.waitFor("ready");
  return {
    painted(since) {
      const counts = watch.lines
        .map(({ text }) => text.match(/^(\d+) (\d+)$/))
        .filter(Boolean)
        .map((m) => ({ at: Number(m[1]) / 1000, count: Number(m[2]) }))
        .filter((c) => c.at >= since);
      const whole = counts.find((c, i) => c.count > 0 && (counts[i + 1]?.at ?? Infinity) - c.at >= HELD_MS);
      return whole ? counts.find((c) => c.count >= whole.count * PAINTED_SHARE).at : NaN;
    },
    stop: () => watch.stop(),
  };
}

/**
 * One start: ms to the window shown, to its picture on the screen (first paint) and to
 * interactive; PSS and RSS 3 s after the first paint. The program is stopped.
 */
async function startOnce(kind) {
  const screenWatch = await watchScreen();
  const run = startKind(kind, { VANTU_STARTUP_TRACE: "1" });
  try {
    const line = await run.waitFor(shownLine(kind));
    const shown = line.at - run.started;
    await sleep(settleMs);
    const { pss, rss } = treeMemory(run.child.pid);
    const ms = screenWatch.painted(run.started) - run.started;
    if (!Number.isFinite(ms)) throw new Error(`${kind}: no picture on the screen ${settleMs} ms after the window showed`);
    const at = { ...steps(run), "on-screen": run.started + ms };
    // Nothing can be used before it is on the screen; the blank window answers input from then.
    const interactive = kind === "blank" ? ms : Math.max(at.interactive - run.started, ms);
    return { ms, shown, interactive, pss, rss, steps: at };
  } finally {
    await run.stop();
    await screenWatch.stop();
  }
}

/** Start-ups turn by turn: { blank: [...], "signed-out": [...], other?: [...] }. */
async function startUp() {
  const kinds = ["blank", "signed-out", ...(OTHER ? ["other"] : [])];
  const samples = Object.fromEntries(kinds.map((k) => [k, []]));
  // Unmeasured: files into the page cache, the HOMEs made.
  if (!quick) for (const kind of kinds) await startOnce(kind);
  for (let i = 0; i < runs; i++) {
    // Each turn starts with another kind, so none always follows the same one.
    const order = kinds.map((_, j) => kinds[(i + j) % kinds.length]);
    for (const kind of order) samples[kind].push(await startOnce(kind));
  }
  return samples;
}

/**
 * CPU use at rest (% of one core) and the memory at its start ({ cpu, pss, rss } per window), all
 * kinds side by side in the same windows.
 */
async function idle(kinds) {
  const samples = Object.fromEntries(kinds.map((k) => [k, []]));
  for (let i = 0; i < idleRuns; i++) {
    const running = kinds.map((k) => [k, startKind(k)]);
    try {
      await Promise.all(running.map(([k, r]) => r.waitFor(shownLine(k))));
      await sleep(idleAfterMs);
      const memory = running.map(([, r]) => treeMemory(r.child.pid));
      const before = running.map(([, r]) => treeTicks(r.child.pid));
      await sleep(idleSeconds * 1000);
      running.forEach(([k, r], j) =>
        samples[k].push({ cpu: ((treeTicks(r.child.pid) - before[j]) / TICKS_PER_S / idleSeconds) * 100, ...memory[j] }));
    } finally {
      await Promise.all(running.map(([, r]) => r.stop()));
    }
  }
  return samples;
}

// ---- other programs ---------------------------------------------------------------------
/** Runs a program to its end; answers its output, or records why it is no benchmark. */
function runToEnd(what, file, args, { cwd = root, timeout = 900000, env = {} } = {}) {
  return new Promise((resolve) => {
    const child = spawn(file, args, {
      cwd,
      env: { ...process.env, DISPLAY: display, NO_AT_BRIDGE: "1", NO_COLOR: "1", BENCH_RUNS: String(runs), ...(quick ? { BENCH_QUICK: "1" } : {}), ...env },
      stdio: ["ignore", "pipe", "pipe"],
    });
    let out = "";
    let err = "";
    child.stdout.on("data", (c) => (out += c));
    child.stderr.on("data", (c) => (err += c));
    const timer = setTimeout(() => child.kill("SIGKILL"), timeout);
    child.on("error", (e) => (err += String(e)));
    child.on("close", (code, signal) => {
      clearTimeout(timer);
      if (code !== 0) fail(what, `ended with ${code ?? signal}\n${(out + err).split("\n").slice(-20).join("\n")}`);
      else if (!/\d/.test(out)) fail(what, `printed no figure\n${err.split("\n").slice(-20).join("\n")}`);
      resolve(code === 0 ? out : "");
    });
  });
}

/** The benchmark executables of the build, but the ones this table measures itself. */
function extraExecutables() {
  const list = path.join(build, "bench", "bench-targets.txt");
  if (!existsSync(list)) return [];
  return readFileSync(list, "utf8").split("\n").filter((f) => f && ![BLANK, BRIDGE, WATCH].includes(path.resolve(f)));
}

function extraScripts() {
  const mine = new Set(["table.mjs", "page-bundle.mjs"]);
  const names = readdirSync(here).sort();
  return [
    ...names.filter((n) => n.endsWith(".mjs") && !n.endsWith(".config.mjs") && !mine.has(n)).map((n) => ({ name: n, file: process.execPath, args: [path.join(here, n)] })),
    ...names.filter((n) => n.endsWith(".vitest.config.mjs")).map((n) => ({
      name: n,
      file: "npx",
      args: ["vitest", "run", "--config", path.join(here, n), "--reporter", "dot"],
      cwd: path.join(root, "web"),
    })),
  ];
}

function strippedSize(file) {
  const copy = path.join(tmpdir(), `vantu-bench-strip-${process.pid}`);
  try {
    execFileSync("strip", ["-o", copy, file]);
    return statSync(copy).size;
  } finally {
    rmSync(copy, { force: true });
  }
}

/** Output of another benchmark, indented, without its empty lines. */
const indent = (text) => text.split("\n").filter((l) => l.trim()).map((l) => `  ${l}\n`).join("");

// ---- the table --------------------------------------------------------------------------
const UNITS = {
  ms: { digits: 0, scale: 1 },
  MiB: { digits: 1, scale: 1 / 1024 },  // measured in KiB
  "%": { digits: 2, scale: 1 },
};

/**
 * A row of the bar's samples of `key` beside the blank window's taken in the same turns: the
 * medians, their ratio, and the spread of each and of the turn-by-turn ratios.
 */
function sideBySide(name, bar, blank, key, unit, target) {
  const { digits, scale } = UNITS[unit];
  const values = (xs) => xs.map((x) => x[key] * scale);
  const [mine, base] = [values(bar), values(blank)];
  const pairs = mine.map((v, i) => v / base[i]).filter(Number.isFinite);
  return [name, `${median(mine).toFixed(digits)} ${unit}`, `${median(base).toFixed(digits)} ${unit}`, ratio(median(mine), median(base)),
    `${spread(mine, digits)} | ${spread(base, digits)} ${unit} | ${spread(pairs, 2)}x`, target];
}

function printTable(rows) {
  const head = ["figure", "bar", "baseline", "ratio", "spread: bar | baseline | ratio", "target"];
  const table = [head, ...rows.map((r) => r.map((c) => String(c ?? "")))];
  const widths = head.map((_, i) => Math.max(...table.map((r) => [...r[i]].length)));
  for (const [n, r] of table.entries()) {
    console.log(r.map((c, i) => c + " ".repeat(widths[i] - [...c].length)).join("  ").trimEnd());
    if (n === 0) console.log(widths.map((w) => "-".repeat(w)).join("  "));
  }
}

async function main() {
  for (const [file, what] of [[BAR, "the bar"], [BLANK, "the blank window"], [BRIDGE, "the bridge benchmark"], [WATCH, "the screen watch"], ...(OTHER ? [[OTHER, "BENCH_COMPARE"]] : [])]) {
    if (!existsSync(file)) {
      fail(what, `${file} is not built (make build; cmake --build ${build} --target benchmarks)`);
    }
  }
  if (failures.length) return;

  screen = await startDisplay();
  display = screen.display;
  cloud = await startFakeCloud({ profiles: { [SIGNED_IN.uid]: { email: SIGNED_IN.email } } });
  auth = await startFakeAuth({ users: [{ email: SIGNED_IN.email, sub: SIGNED_IN.uid }] });
  // The automatic update check runs 20 s after start, inside the idle window: as for a user on
  // the network, it finds no update, instead of failing here and showing its error toast.
  feed = await startUpToDateFeed();
  const noKeyring = secretServiceMissing();
  if (!noKeyring) keyring = await startSecretService({ home: homeFor("signed-in") });
  storeSession();

  const rows = [];
  const notes = [];
  console.log(`# ${quick ? "quick smoke run (one run each; figures not comparable)" : `medians of ${runs} start-ups, ${idleRuns} idle windows of ${idleSeconds} s`}; spread = lowest-highest`);

  // Start-up and memory.
  let startup = null;
  try {
    startup = await startUp();
    const { blank } = startup;
    for (const kind of ["signed-out", "other"].filter((k) => startup[k])) {
      const label = kind === "other" ? " (other build)" : "";
      rows.push(
        sideBySide(`start to window shown${label}`, startup[kind], blank, "shown", "ms", ""),
        sideBySide(`start to first paint (on the screen)${label}`, startup[kind], blank, "ms", "ms", "<= 1.0x"),
        sideBySide(`start to interactive${label}`, startup[kind], blank, "interactive", "ms", ""),
        sideBySide(`idle PSS ${settleMs / 1000} s after first paint${label}`, startup[kind], blank, "pss", "MiB", "<= 1.0x"),
        sideBySide(`idle RSS ${settleMs / 1000} s after first paint${label}`, startup[kind], blank, "rss", "MiB", ""),
      );
    }
  } catch (error) {
    fail("start-up", error.message);
  }

  // Idle CPU, every kind in the same windows.
  try {
    const kinds = ["blank", "signed-out", "signed-in", ...(OTHER ? ["other"] : [])];
    const rest = await idle(kinds);
    if (noKeyring) notes.push(`signed in: no Secret Service here (${noKeyring}); the session comes from its backup file`);
    for (const kind of kinds.slice(1)) {
      const label = kind === "other" ? "signed-out (other build)" : kind;
      rows.push(sideBySide(`idle CPU over ${idleSeconds} s from ${idleAfterMs / 1000} s after paint, ${label}`, rest[kind], rest.blank, "cpu", "%", "<= 1.5x"));
    }
    for (const kind of kinds.slice(1)) {
      const label = kind === "other" ? "signed-out (other build)" : kind;
      rows.push(
        sideBySide(`idle PSS ${idleAfterMs / 1000} s after first paint, ${label}`, rest[kind], rest.blank, "pss", "MiB", "<= 1.0x"),
        sideBySide(`idle RSS ${idleAfterMs / 1000} s after first paint, ${label}`, rest[kind], rest.blank, "rss", "MiB", ""),
      );
    }
    notes.push(`idle CPU: % of one core used by the whole process tree, ticks of ${1000 / TICKS_PER_S} ms`);
  } catch (error) {
    fail("idle CPU", error.message);
  }

  // Bridge.
  const bridge = await runToEnd("bridge_bench", "timeout", ["600", BRIDGE]);
  const b = bridge.match(/settings_ping ([\d.]+) us, raw script message ([\d.]+) us .*ratio ([\d.]+)x .*median of (\d+) paired rounds, spread ([\d.]+-[\d.]+)x/);
  if (b) rows.push(["bridge round trip", `${b[1]} us settings_ping`, `${b[2]} us raw message`, `${b[3]}x`, `ratios ${b[5]}x over ${b[4]} rounds`, "<= 1.3x"]);
  else if (bridge) fail("bridge_bench", `no round-trip figure in:\n${bridge}`);
  const steps = bridge.match(/isolated world ([\d.]+)x, through the page's relay ([\d.]+)x, window\|scale_factor answered on the main thread ([\d.]+)x, settings_ping as a task ([\d.]+)x/);
  if (steps) {
    rows.push(["  from the isolated world", "", "", `${steps[1]}x`, "raw message sent from the bridge's world", ""]);
    rows.push(["  through the page's relay", "", "", `${steps[2]}x`, "relay, answered at once natively", ""]);
    rows.push(["  a window command", "", "", `${steps[3]}x`, "window|scale_factor, on the main thread", "<= 1.3x"]);
  }
  const burst = bridge.match(/(\d+) commands in flight: (.*)/);
  if (burst) rows.push([`${burst[1]} commands in flight`, burst[2], "", "", "", "each answered once"]);

  // Sizes.
  const bundle = await runToEnd("page-bundle.mjs", process.execPath, [path.join(here, "page-bundle.mjs")]);
  const initial = bundle.match(/initial JavaScript[^:]*: ([\d.]+ KiB) gzip/);
  if (initial) rows.push(["initial JavaScript (gzip)", initial[1], "", "", "", "<= 250 KiB"]);
  else if (bundle) fail("page-bundle.mjs", "no initial JavaScript figure");
  try {
    rows.push(["stripped executable", `${(strippedSize(BAR) / 1048576).toFixed(2)} MiB`, "", "", "", "keep small (3.7 MiB)"]);
  } catch (error) {
    fail("stripped executable", error.message);
  }

  console.log("");
  printTable(rows);
  for (const note of notes) console.log(`  ${note}`);

  if (startup?.["signed-out"].length) {
    const all = startup["signed-out"].map((r) => r.steps);
    const blank = startup.blank.map((r) => r.steps);
    // The other build's steps too, when there is one: where a change moved the time.
    const other = startup.other?.map((r) => r.steps);
    const cell = (xs) => (xs.length ? `${median(xs).toFixed(1).padStart(7)}  ${spread(xs, 1).padEnd(13)}` : " ".repeat(24));
    const span = (runs, from, to) => runs.map((s) => s[to] - s[from]).filter(Number.isFinite);
    const row = (name, from, to) =>
      console.log(`  ${name.padEnd(20)} ${[all, blank, ...(other ? [other] : [])].map((runs) => cell(span(runs, from, to))).join(" ").trimEnd()}`);
    console.log(`\nstart-up step by step (ms; median and spread of ${all.length}); the blank window has the steps it shares`);
    console.log(`  ${"step".padEnd(20)} ${"bar".padEnd(24)} ${"blank window".padEnd(24)} ${other ? "other build" : ""}`.trimEnd());
    for (const [name, from, to, optional] of STEPS) {
      if (!optional && span(all, from, to).length === 0) fail("start-up breakdown", `no "${from}" → "${to}" step (VANTU_STARTUP_TRACE)`);
      row(name, from, to);
    }
    if (span(all, "shown", "painted").length === 0) fail("start-up breakdown", `no "painted" step (VANTU_STARTUP_TRACE)`);
    row("page load to shown", "page-requested", "shown");
    row("total", "spawn", "shown");
    row("start to interactive", "spawn", "interactive");
  }

  console.log(`\npage bundle and Chromium timings (bench/page-bundle.mjs; chunk by chunk there)`);
  const chunkLine = /^\s+(initial |ahead\s+)?\S+\.m?js: /;
  process.stdout.write(bundle.split("\n").filter((l) => l && !chunkLine.test(l) && l !== "chunks (gzip, raw):").map((l) => `  ${l}\n`).join(""));
  if (process.env.BENCH_OTHERS === "0") return;
  for (const file of extraExecutables()) {
    console.log(`\n${path.basename(file)}`);
    process.stdout.write(indent(await runToEnd(path.basename(file), "timeout", ["900", file])));
  }
  for (const script of extraScripts()) {
    console.log(`\n${script.name}`);
    process.stdout.write(indent(await runToEnd(script.name, script.file, script.args, { cwd: script.cwd })));
  }
}

try {
  await main();
} catch (error) {
  fail("bench", error.stack ?? String(error));
} finally {
  await keyring?.stop();
  await cloud?.stop();
  await auth?.stop();
  await feed?.stop();
  await screen?.stop();
  removeTempDirs();
}
if (failures.length) {
  console.error(`\nbenchmarks FAILED:\n${failures.map((f) => `- ${f}`).join("\n")}`);
  process.exit(1);
}
process.exit(0);
