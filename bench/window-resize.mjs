// The window's resize sequence when a panel opens, timed natively: the bar runs with its bridge
// trace on, and for each opening of the tools panel (the first in a fresh bar, then warm) the
// twelve calls of the sequence (from the monitor query to the last bound set) are taken from the
// trace. Their span is split into the time the calls spent in the shell (arrival to reply), the
// time its main thread was busy between them, and the rest: the page's own time between a reply
// and its next call (and the trips between the processes).
//
//   node bench/window-resize.mjs      BENCH_RUNS=n (default 9); BENCH_QUICK=1: one turn
//   VANTU_BUILD (default build/), VANTU_TEST_DISPLAYS as for the whole-app tests
//   BENCH_COMPARE=exe   another build of the bar, measured in the same turns (one that has the
//                       bridge trace)
//
// Fails only when it cannot start, crashes or measures nothing: never on a time.
import path from "node:path";
import { barExecutable, launchBar, removeTempDirs, startDisplay, tempDir, waitFor } from "../tests/app/harness.mjs";

const quick = !["", "0", undefined].includes(process.env.BENCH_QUICK);
const runs = quick ? 1 : Number(process.env.BENCH_RUNS ?? 9);
const builds = [["this build", barExecutable]];
if (process.env.BENCH_COMPARE) builds.push(["other build", path.resolve(process.env.BENCH_COMPARE)]);

const TOOLS = 'button[aria-label="常用工具"]';
const LAST = "window|set_max_size";

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length ? (s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2) : NaN;
};

const CALL = /^\[bridge\] (\S+) arrived=(\d+) answered=(\d+) replied=(\d+)$/;
const BUSY = /^\[bridge\] main thread busy from=(\d+) to=(\d+)$/;

/** The trace lines from `start` on: { calls, busy }, times in µs. */
function traceFrom(bar, start) {
  const calls = [];
  const busy = [];
  for (const line of bar.lines.slice(start)) {
    const call = CALL.exec(line);
    if (call) calls.push({ cmd: call[1], arrived: +call[2], replied: +call[4] });
    const spell = BUSY.exec(line);
    if (spell) busy.push({ from: +spell[1], to: +spell[2] });
  }
  return { calls, busy };
}

/** The sequence's calls, in order, when the window changes size (the text's resize sequence). */
const SEQUENCE = [
  "current_monitor",
  "scale_factor",
  "outer_position",
  "outer_size",
  "set_resizable",
  "set_min_size",
  "set_max_size",
  "set_size",
  "set_position",
  "set_resizable",
  "set_min_size",
  "set_max_size",
].map((name) => `window|${name}`);

/**
 * The resize sequence in a trace: its calls in their order, other calls between them (the page
 * reading the scale factor for a resize event) left out. Answers null until it is complete.
 */
function sequenceIn({ calls, busy }) {
  const steps = [];
  for (const call of calls) if (call.cmd === SEQUENCE[steps.length]) steps.push(call);
  if (steps.length < SEQUENCE.length) return null;
  const from = steps[0].arrived;
  const to = steps.at(-1).replied;
  const native = steps.reduce((sum, c) => sum + (c.replied - c.arrived), 0);
  // Busy spells of the main thread outside the calls themselves.
  const overlap = (a, b) => Math.max(0, Math.min(a.to, b.to) - Math.max(a.from, b.from));
  const gaps = steps.slice(1).map((c, i) => ({ from: steps[i].replied, to: c.arrived }));
  const busyInGaps = gaps.reduce((sum, gap) => sum + busy.reduce((s, spell) => s + overlap(gap, spell), 0), 0);
  return { calls: steps.length, span: (to - from) / 1000, native: native / 1000, busy: busyInGaps / 1000, page: (to - from - native - busyInGaps) / 1000 };
}

async function openTools(bar, x) {
  const start = bar.lines.length;
  const rect = await waitFor(() => bar.probe("rect", { selector: TOOLS }), { what: "the tools button" });
  const g = x.geometry(await bar.window());
  x.click(Math.round(g.x + rect.x + rect.width / 2), Math.round(g.y + rect.y + rect.height / 2));
  return waitFor(() => sequenceIn(traceFrom(bar, start)), { what: "the resize sequence in the bridge trace" });
}

async function closePanel(bar, x) {
  const start = bar.lines.length;
  x.key("Escape");
  // The bar's own sequence back to 466 by 76 ends with its bounds.
  await waitFor(() => traceFrom(bar, start).calls.some((c) => c.cmd === LAST), { what: "the bar's sequence after closing" });
  await waitFor(async () => ((await bar.query("[data-panel-slot]")) ?? []).length === 0, { what: "the panel closed" });
}

/** Opens the tools panel in a fresh bar, closes it, opens it again: { first, warm }. */
async function measure(executable, x) {
  const bar = launchBar({ display: x.display, singletonDir: tempDir("vantu-bench-singleton-"), env: { VANTU_BRIDGE_TRACE: "1" }, executable });
  try {
    await bar.ready();
    await waitFor(async () => (await bar.probe("rect", { selector: TOOLS })) != null, { what: "the bar's buttons" });
    // A build from before the trace existed is left out (said so below), not a failure.
    if (!bar.lines.some((l) => CALL.test(l))) return null;
    const first = await openTools(bar, x);
    await closePanel(bar, x);
    const warm = await openTools(bar, x);
    return { first, warm };
  } finally {
    await bar.stop();
  }
}

const fmt = (ms) => `${ms.toFixed(1)} ms`;

let x;
let failed = false;
try {
  x = await startDisplay();
  const samples = Object.fromEntries(builds.map(([name]) => [name, []]));
  for (let turn = 0; turn < runs; turn++) {
    // Alternate which build goes first.
    const order = turn % 2 ? [...builds].reverse() : builds;
    for (const [name, exe] of order) {
      if (!samples[name]) continue;
      const measured = await measure(exe, x);
      if (measured) samples[name].push(measured);
      else if (name === builds[0][0]) throw new Error(`${exe} prints no bridge trace`);
      else {
        console.log(`${name} (${exe}) prints no bridge trace: not measured`);
        delete samples[name];
      }
    }
  }
  console.log(`# the window's resize sequence when the tools panel opens, timed natively; ${quick ? "quick smoke run (one turn)" : `medians of ${runs} turns`}`);
  console.log("#   span = first call's arrival to last reply; in the shell = arrival to reply, summed; main thread busy = between the calls; page = the rest");
  for (const name of Object.keys(samples)) {
    for (const kind of ["first", "warm"]) {
      const s = samples[name].map((m) => m[kind]);
      const calls = median(s.map((m) => m.calls));
      console.log(
        `window resize sequence, ${name}, ${kind} opening: ${calls} calls in ${fmt(median(s.map((m) => m.span)))} ` +
          `(in the shell ${fmt(median(s.map((m) => m.native)))}, main thread busy between calls ${fmt(median(s.map((m) => m.busy)))}, ` +
          `page ${fmt(median(s.map((m) => m.page)))}); spans ${Math.min(...s.map((m) => m.span)).toFixed(0)}-${Math.max(...s.map((m) => m.span)).toFixed(0)} ms`,
      );
    }
  }
} catch (error) {
  console.error(error.stack ?? String(error));
  failed = true;
} finally {
  await x?.stop();
  removeTempDirs();
}
process.exit(failed ? 1 : 0);
