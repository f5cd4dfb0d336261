// The workday calculator's cost over the whole calendar, as a ratio to the same count over one year.
//
// Times (medians) `workdaysBetween` from 0001-01-01 to 9999-12-31 and from 2026-01-01 to
// 2026-12-31, side by side in one run, and prints the first as a multiple of the second: a range
// of ten thousand years should cost about as much as a year, not ten thousand times as much.
//
//   node bench/workdays.mjs        BENCH_RUNS=n (default 15)
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
const web = path.join(root, "web");
const runs = Number(process.env.BENCH_RUNS ?? 15);
const { rolldown } = createRequire(path.join(web, "package.json"))("rolldown");

const dir = mkdtempSync(path.join(tmpdir(), "workdays-bench-"));
let engine;
try {
  const bundle = await rolldown({ input: path.join(web, "src/memo/workdayEngine.ts"), logLevel: "silent" });
  const { output } = await bundle.generate({ format: "esm" });
  const file = path.join(dir, "engine.mjs");
  writeFileSync(file, output[0].code);
  engine = await import(pathToFileURL(file).href);
} finally {
  rmSync(dir, { recursive: true, force: true });
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor((xs.length - 1) / 2)];
const cases = {
  year: ["2026-01-01", "2026-12-31"],
  whole: ["0001-01-01", "9999-12-31"],
};
const samples = { year: [], whole: [] };
let sink = 0;
for (let i = 0; i <= runs; i++) {
  // Alternate the two so that both see the same machine load; the first round only warms up.
  for (const [name, [a, b]] of Object.entries(cases)) {
    const start = performance.now();
    sink += engine.workdaysBetween(a, b);
    if (i > 0) samples[name].push(performance.now() - start);
  }
}
const year = median(samples.year);
const whole = median(samples.whole);
console.log(`workdaysBetween, medians of ${runs} runs (checksum ${sink})`);
console.log(`  one year (2026)       ${year.toFixed(3)} ms`);
console.log(`  0001-01-01 – 9999-12-31  ${whole.toFixed(3)} ms`);
console.log(`  ratio whole / year    ${(whole / year).toFixed(2)}`);
