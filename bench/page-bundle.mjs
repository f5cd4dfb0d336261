// The page's bundle and the tools panel's speed in Chromium.
//
// Prints the gzip size of the JavaScript the page needs to start (the entry and what it imports
// statically), of what it loads ahead once the bar is shown and idle (the panels' code, before
// any click), and of every chunk of the build; then, in Debian's Chromium against the built page with a stand-in for the
// desktop bridge, the medians of: the bar painted after navigation start, the tools button
// clicked → the tool grid painted (its code loaded ahead), a tool clicked → its frame painted, and the last two as ratios
// of the first.
//
//   node bench/page-bundle.mjs        BENCH_RUNS=n (default 5); builds web/dist when it is missing
import { spawnSync } from "node:child_process";
import { createServer } from "node:http";
import { existsSync, readdirSync, readFileSync, statSync } from "node:fs";
import { createRequire } from "node:module";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { gzipSync } from "node:zlib";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
const web = path.join(root, "web");
const dist = path.join(web, "dist");
const runs = Number(process.env.BENCH_RUNS ?? 5);
const { chromium } = createRequire(path.join(web, "package.json"))("playwright-core");

const MIME = { ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".mjs": "text/javascript", ".css": "text/css", ".png": "image/png", ".svg": "image/svg+xml", ".m4a": "audio/mp4" };
const INITIAL_TARGET_KB = 250;
const PRELOADED = "[panel] 面板代码已预载";

if (!existsSync(path.join(dist, "index.html"))) {
  const done = spawnSync("npx", ["vite", "build", "--logLevel", "warn"], { cwd: web, stdio: "inherit" });
  if (done.status !== 0) throw new Error("vite build failed");
}

const kib = (bytes) => `${(bytes / 1024).toFixed(1)} KiB`;
const gzipSize = (file) => gzipSync(readFileSync(file), { level: 9 }).length;
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor((xs.length - 1) / 2)];

function serve() {
  const server = createServer((req, res) => {
    const url = new URL(req.url ?? "/", "http://127.0.0.1");
    let file = path.join(dist, path.normalize(decodeURIComponent(url.pathname)));
    if (!file.startsWith(dist) || !statSync(file, { throwIfNoEntry: false })?.isFile()) file = path.join(dist, "index.html");
    res.writeHead(200, { "Content-Type": MIME[path.extname(file)] ?? "application/octet-stream" });
    res.end(readFileSync(file));
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

// The desktop bridge's stand-in of the browser tests: the page behaves as inside the shell.
const bridgeFile = path.join(web, "tests/browser/fakeBridge.js");
const bridgeSource = existsSync(bridgeFile) ? readFileSync(bridgeFile, "utf8") : "";

// Page-side timing: performance.now() once the next frame after a condition holds has painted.
const timingScript = `
window.__vantuPaintedWhen = (test) => new Promise((resolve) => {
  const poll = () => (test() ? requestAnimationFrame(() => requestAnimationFrame(() => resolve(performance.now()))) : requestAnimationFrame(poll));
  poll();
});
window.__vantuBarPainted = window.__vantuPaintedWhen(() => document.querySelector('[data-component="NAV-001"]'));
`;

async function openPage(browser, origin) {
  const context = await browser.newContext({ viewport: { width: 466, height: 76 }, permissions: ["clipboard-read", "clipboard-write"] });
  const page = await context.newPage();
  await page.exposeFunction("__vantuSetWindowSize", (size) => page.setViewportSize({ width: Math.round(size.width), height: Math.round(size.height) }));
  await page.addInitScript({ content: `window.__vantuAnswers = {};\n${bridgeSource}\n${timingScript}` });
  const requested = [];
  page.on("request", (r) => requested.push(new URL(r.url()).pathname));
  // The page says when it has loaded every panel's code ahead (once shown and idle).
  const preloaded = new Promise((resolve) => page.on("console", (m) => m.text().includes(PRELOADED) && resolve()));
  await page.goto(`${origin}/`);
  return { context, page, requested, preloaded };
}

async function measure(browser, origin) {
  const { context, page, preloaded } = await openPage(browser, origin);
  const bar = await page.evaluate(() => window.__vantuBarPainted);
  await preloaded;
  await page.waitForLoadState("networkidle");
  const grid = await page.evaluate(async () => {
    const start = performance.now();
    document.querySelector('[data-component="NAV-001"] button[aria-label="常用工具"]').click();
    return (await window.__vantuPaintedWhen(() => document.querySelector("[data-tool-id]"))) - start;
  });
  const frame = await page.evaluate(async () => {
    const start = performance.now();
    document.querySelector("[data-tool-id] button").click();
    return (await window.__vantuPaintedWhen(() => document.querySelector("[data-tool-slug] > *"))) - start;
  });
  await context.close();
  return { bar, grid, frame };
}

/** The chunks of the page's entry scripts and everything they import statically (not import()). */
function staticGraph() {
  const html = readFileSync(path.join(dist, "index.html"), "utf8");
  const seen = new Set();
  const queue = [...html.matchAll(/<script[^>]*type="module"[^>]*src="[^"]*\/([^"/]+\.m?js)"/g)].map((m) => m[1]);
  while (queue.length) {
    const name = queue.pop();
    if (seen.has(name)) continue;
    seen.add(name);
    const code = readFileSync(path.join(dist, "assets", name), "utf8");
    for (const m of code.matchAll(/(?:\bfrom|\bimport)\s*"\.\/([^"]+\.m?js)"/g)) queue.push(m[1]);
  }
  return seen;
}

const server = await serve();
const origin = `http://127.0.0.1:${server.address().port}`;
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium",
  args: ["--headless", "--no-sandbox", "--disable-gpu", "--disable-background-networking", "--disable-component-update", "--disable-sync", "--no-first-run"],
});
try {
  // What the page needs to start, and what it loads before any panel opens.
  const initial = staticGraph();
  const { context, page, requested, preloaded } = await openPage(browser, origin);
  await page.evaluate(() => window.__vantuBarPainted);
  await preloaded;
  await page.waitForLoadState("networkidle");
  await context.close();
  const ahead = new Set(requested.filter((p) => /\.m?js$/.test(p)).map((p) => path.basename(p)).filter((n) => !initial.has(n)));
  const rank = (name) => (initial.has(name) ? 0 : ahead.has(name) ? 1 : 2);

  const assets = path.join(dist, "assets");
  const chunks = readdirSync(assets)
    .filter((f) => /\.m?js$/.test(f))
    .map((f) => ({ name: f, raw: statSync(path.join(assets, f)).size, gzip: gzipSize(path.join(assets, f)) }))
    .sort((a, b) => rank(a.name) - rank(b.name) || b.gzip - a.gzip);
  const gzipOf = (names) => chunks.filter((c) => names.has(c.name)).reduce((sum, c) => sum + c.gzip, 0);
  console.log(`page's initial JavaScript (the entry and its static imports): ${kib(gzipOf(initial))} gzip (target <= ${INITIAL_TARGET_KB} KiB)`);
  console.log(`loaded ahead once the bar is shown and idle, before any panel opens: ${kib(gzipOf(ahead))} gzip in ${ahead.size} chunks`);
  console.log("chunks (gzip, raw):");
  for (const c of chunks) console.log(`  ${initial.has(c.name) ? "initial " : ahead.has(c.name) ? "ahead   " : "        "}${c.name}: ${kib(c.gzip)}, ${kib(c.raw)}`);

  const samples = [];
  for (let i = 0; i < runs; i++) samples.push(await measure(browser, origin));
  const bar = median(samples.map((s) => s.bar));
  const grid = median(samples.map((s) => s.grid));
  const frame = median(samples.map((s) => s.frame));
  console.log(`Chromium, median of ${runs}: bar painted ${bar.toFixed(1)} ms after navigation start`);
  console.log(`  tools button → grid painted ${grid.toFixed(1)} ms, ratio to bar paint ${(grid / bar).toFixed(2)}x`);
  console.log(`  tool click → frame painted ${frame.toFixed(1)} ms, ratio to bar paint ${(frame / bar).toFixed(2)}x`);
} finally {
  await browser.close();
  server.close();
}
