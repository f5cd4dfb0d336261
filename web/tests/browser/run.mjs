// Runs every *.browser.mjs in this folder against the built page in Debian's Chromium.
//
// The page is served from web/dist by a small static server on 127.0.0.1; each page gets a fake
// desktop bridge (see fakeBridge.js) that records the commands and answers them from a table the
// test passes, and whose window size requests resize the viewport, as the real window would.
// A test file default-exports an array of { name, run(t) }; `t` offers openPage, calls,
// screenshot and the browser. Screenshots go to web/test-results/. No page leaves this machine:
// a request to any address but 127.0.0.1 (and data: and blob:) is refused and fails its test.
//
//   node tests/browser/run.mjs [filter]    VANTU_BROWSER_NO_BUILD=1 skips the build,
//                                          VANTU_BROWSER_JOBS=n runs n tests at a time
import { spawnSync } from "node:child_process";
import { createServer } from "node:http";
import { mkdirSync, readdirSync, readFileSync, statSync } from "node:fs";
import { availableParallelism } from "node:os";
import path from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { chromium } from "playwright-core";

const here = path.dirname(fileURLToPath(import.meta.url));
const webRoot = path.resolve(here, "../..");
const dist = path.join(webRoot, "dist");
const results = path.join(webRoot, "test-results");
const filter = process.argv[2] ?? "";

const MIME = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript",
  ".mjs": "text/javascript",
  ".css": "text/css",
  ".png": "image/png",
  ".svg": "image/svg+xml",
  ".m4a": "audio/mp4",
  ".json": "application/json",
  ".woff2": "font/woff2",
};

function build() {
  if (process.env.VANTU_BROWSER_NO_BUILD) return;
  const done = spawnSync("npx", ["vite", "build", "--logLevel", "warn"], { cwd: webRoot, stdio: "inherit" });
  if (done.status !== 0) throw new Error("vite build failed");
}

function serveDist() {
  const server = createServer((req, res) => {
    const url = new URL(req.url ?? "/", "http://127.0.0.1");
    let file = path.join(dist, path.normalize(decodeURIComponent(url.pathname)));
    if (!file.startsWith(dist) || !statSync(file, { throwIfNoEntry: false })?.isFile()) {
      file = path.join(dist, "index.html");
    }
    res.writeHead(200, { "Content-Type": MIME[path.extname(file)] ?? "application/octet-stream" });
    res.end(readFileSync(file));
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

const fakeBridgeSource = readFileSync(path.join(here, "fakeBridge.js"), "utf8");

/** Whether a request of the page would leave this machine. */
const offMachine = (url) => !["data:", "blob:"].includes(url.protocol) && url.hostname !== "127.0.0.1";

/**
 * The browser as a test sees it: every context it makes refuses requests off this machine and
 * notes them in `escaped`.
 */
function guardedBrowser(browser, escaped) {
  const guard = (context) =>
    context.route(offMachine, (route) => {
      escaped.push(route.request().url());
      return route.abort("blockedbyclient");
    });
  return new Proxy(browser, {
    get(target, name) {
      if (name === "newContext")
        return async (options) => {
          const context = await target.newContext(options);
          await guard(context);
          return context;
        };
      if (name === "newPage")
        return async (options) => {
          const page = await target.newPage(options);
          await guard(page.context());
          return page;
        };
      const value = Reflect.get(target, name);
      return typeof value === "function" ? value.bind(target) : value;
    },
  });
}

function harness(realBrowser, origin) {
  const pages = [];
  const escaped = [];
  const browser = guardedBrowser(realBrowser, escaped);
  return {
    browser,
    origin,
    /** The addresses off this machine that the test's pages asked for (refused). */
    escaped,
    /**
     * Opens the page with the fake bridge. Options: answers ({command: value}; a value
     * {"$fail": "text"} rejects with that text), colorScheme ("light" | "dark"), query
     * ("?vantuPreview=…"), width and height (the window's starting size), initScript (more
     * script to run before the page's own).
     */
    async openPage({ answers = {}, colorScheme = "light", query = "", width = 466, height = 76, initScript = "" } = {}) {
      const page = await browser.newPage({ viewport: { width, height }, colorScheme, deviceScaleFactor: 1 });
      pages.push(page);
      page.on("pageerror", (error) => console.error(`    page error: ${error.message}`));
      await page.exposeFunction("__vantuSetWindowSize", (size) =>
        page.setViewportSize({ width: Math.round(size.width), height: Math.round(size.height) }),
      );
      await page.addInitScript({ content: `window.__vantuAnswers = ${JSON.stringify(answers)};\n${fakeBridgeSource}\n${initScript}` });
      await page.goto(`${origin}/${query}`);
      await page.waitForSelector('[data-component="NAV-001"]');
      return page;
    },
    /**
     * Waits until `locator`'s element and every element around it stand at rest: no transform, full
     * opacity. Panels and menus slide and grow in; a box measured meanwhile is scaled.
     */
    async atRest(locator) {
      const element = await locator.elementHandle();
      await locator.page().waitForFunction(
        (element) => {
          for (let e = element; e; e = e.parentElement) {
            const { transform, opacity } = getComputedStyle(e);
            if ((transform !== "none" && transform !== "matrix(1, 0, 0, 1, 0, 0)") || opacity !== "1") return false;
          }
          return true;
        },
        element,
        { polling: "raf" },
      );
    },
    /** The commands the page has sent so far: [{cmd, args}]. */
    calls: (page) => page.evaluate(() => window.__vantuCalls.slice()),
    /** Options: style (a stylesheet applied while the picture is taken). */
    async screenshot(target, name, { style } = {}) {
      mkdirSync(results, { recursive: true });
      const file = path.join(results, `${name}.png`);
      await target.screenshot({ path: file, omitBackground: true, animations: "disabled", style });
      return file;
    },
    async closeAll() {
      await Promise.all(pages.splice(0).map((p) => p.close()));
    },
  };
}

/**
 * How many tests run at once, each worker in a browser of its own: the clipboard is the browser's,
 * so two tests that use it must not share one. Half the cores, at most four; VANTU_BROWSER_JOBS
 * overrides.
 */
const jobs = Number(process.env.VANTU_BROWSER_JOBS) || Math.max(1, Math.min(4, Math.floor(availableParallelism() / 2)));

const launch = () =>
  chromium.launch({
    executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium",
    args: [
      "--headless",
      "--no-sandbox",
      "--disable-gpu",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      "--no-first-run",
    ],
  });

async function main() {
  const queue = [];
  for (const file of readdirSync(here).filter((f) => f.endsWith(".browser.mjs")).sort()) {
    const { default: tests } = await import(pathToFileURL(path.join(here, file)).href);
    for (const test of tests) {
      const name = `${file.replace(".browser.mjs", "")} › ${test.name}`;
      if (!filter || name.includes(filter)) queue.push({ name, test });
    }
  }
  build();
  const server = await serveDist();
  const origin = `http://127.0.0.1:${server.address().port}`;
  let passed = 0;
  const failed = [];
  const worker = async () => {
    const browser = await launch();
    try {
      for (let next = queue.shift(); next; next = queue.shift()) {
        const { name, test } = next;
        const t = harness(browser, origin);
        const started = performance.now();
        try {
          await test.run(t);
          if (t.escaped.length) throw new Error(`the page reached for addresses off this machine: ${t.escaped.join(", ")}`);
          passed += 1;
          console.log(`  ✓ ${name} (${((performance.now() - started) / 1000).toFixed(1)} s)`);
        } catch (error) {
          failed.push(name);
          console.log(`  ✗ ${name}\n    ${String(error?.stack ?? error).split("\n").join("\n    ")}`);
        } finally {
          await t.closeAll();
        }
      }
    } finally {
      await browser.close();
    }
  };
  try {
    await Promise.all(Array.from({ length: Math.min(jobs, queue.length) }, worker));
  } finally {
    server.close();
  }
  console.log(`\n${passed} passed, ${failed.length} failed`);
  for (const name of failed) console.log(`  ✗ ${name}`);
  if (failed.length) process.exitCode = 1;
}

await main();
