// Opening each panel from the bar, first use against warm: from the pointer's press on the bar's
// button to the first frame that shows the panel's content (a row the fake cloud or the catalogue
// filled in, not the empty frame), timed inside the page by the bar's "painted" test probe.
// Signed in, against a fake cloud that is already running and holds data.
//
// Each panel is opened in a freshly started bar once the start-up has settled (first use: what a
// user meets once per session), closed and opened again (warm). Every turn measures every panel
// in a rotating order; the table gives the medians in ms and the ratio first/warm of the medians,
// the spread lowest-highest of the per-turn ratios. The time tab is a tab of the open notebook: it
// is timed from the press on its tab, and opened again after a visit to the to-dos.
//
//   node bench/panel-open.mjs      BENCH_RUNS=n (default 9); BENCH_QUICK=1: one turn
//   VANTU_BUILD (default build/), VANTU_TEST_DISPLAYS as for the whole-app tests
//   BENCH_COMPARE=exe  another build of the bar (before a change), measured in the same turns
//
// Fails only when it cannot start, crashes or measures nothing: never on a time.
import { mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { createServer } from "node:http";
import path from "node:path";
import { chatFunctions, OPENING } from "../tests/app/cloud_chat.mjs";
import { memoCloudState, memoFunctions } from "../tests/app/cloud_memo.mjs";
import { navCloud, startNavRest } from "../tests/app/cloud_nav.mjs";
import { editionOf, newsCloud, todayInShanghai } from "../tests/app/cloud_news.mjs";
import { startFakeAuth } from "../tests/app/fake_auth.mjs";
import { startFakeCloud } from "../tests/app/fake_cloud.mjs";
import { launchBar, removeTempDirs, startDisplay, tempDir, waitFor } from "../tests/app/harness.mjs";
import { secretServiceMissing, startSecretService } from "../tests/app/secret_service.mjs";

const quick = !["", "0", undefined].includes(process.env.BENCH_QUICK);
const runs = quick ? 1 : Number(process.env.BENCH_RUNS ?? 9);
const OTHER = process.env.BENCH_COMPARE ? path.resolve(process.env.BENCH_COMPARE) : null;
/** The builds measured, this one first. */
const BUILDS = [{ name: "this build" }, ...(OTHER ? [{ name: "other build", executable: OTHER }] : [])];

const USER = { uid: "user-bench", email: "bench@example.com" };
const ACCESS_TOKEN = "access-bench";
const COUNTDOWN = "季度报税";
const MEMO_TAB = (label) => ({ selector: 'section[aria-label="笔记本"] button[role="tab"]', text: label });

/**
 * The panels: the button that opens each, what shows its content, and for a tab of a panel the
 * step that opens the panel first (`before`) and the tab that stands in for closing (`away`).
 */
const PANELS = [
  {
    name: "tools",
    button: { selector: 'button[aria-label="常用工具"]' },
    content: { selector: '[data-component="PNL-TOOLS"] [data-tool-id]' },
  },
  {
    name: "notebook (to-dos)",
    button: { selector: 'button[aria-label^="正事"]' },
    content: { selector: 'section[aria-label="笔记本"] textarea[aria-label="待办内容"]' },
  },
  {
    name: "time tab (countdowns)",
    before: "notebook (to-dos)",
    button: MEMO_TAB("时间"),
    content: { selector: `li[aria-label="${COUNTDOWN}"]` },
    away: { button: MEMO_TAB("待办"), content: { selector: 'section[aria-label="笔记本"] textarea[aria-label="待办内容"]' } },
  },
  {
    name: "directory",
    button: { selector: 'button[aria-label="网站导航"]' },
    content: { selector: 'nav[aria-label="职能"] button' },
  },
  {
    name: "news reader",
    button: { selector: 'button[aria-label="今日消息"]' },
    content: { selector: 'section[aria-label="头条"] button' },
  },
  {
    name: "chat",
    button: { selector: 'button[data-component="ICO-CHAT"]' },
    content: { selector: "[data-chat-opening] p", text: OPENING.insight },
  },
];
const byName = (name) => PANELS.find((p) => p.name === name);

// ---- numbers ----------------------------------------------------------------------------
const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length ? (s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2) : NaN;
};
const spread = (xs, digits = 0) => (xs.length ? `${Math.min(...xs).toFixed(digits)}-${Math.max(...xs).toFixed(digits)}` : "-");

// ---- the world around the bar -----------------------------------------------------------
/** The product website on 127.0.0.1 serving the directory's catalogue (the nav tests' file). */
async function startProductSite() {
  const catalog = readFileSync(new URL("../web/tests/fixtures/nav-catalog.json", import.meta.url));
  const server = createServer((req, res) => {
    res.writeHead(200, { "Content-Type": "application/json", "Access-Control-Allow-Origin": "vantu://localhost" });
    res.end(catalog);
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return {
    env: { PRODUCT_SITE_URL: `http://127.0.0.1:${server.address().port}/` },
    stop: () => new Promise((resolve) => (server.closeAllConnections(), server.close(resolve))),
  };
}

/** A session the bar takes as fresh at start, as a user's stored sign-in. */
function storeSession(home) {
  const folder = path.join(home, "Library/Application Support/com.kelmar.vantudesk");
  mkdirSync(folder, { recursive: true, mode: 0o700 });
  const now = Math.floor(Date.now() / 1000);
  const session = { access_token: ACCESS_TOKEN, refresh_token: "refresh-bench", expires_at: now + 7200, refresh_expires_at: now + 2592000, ...USER };
  writeFileSync(path.join(folder, "auth-session.json"), JSON.stringify(session), { mode: 0o600 });
}

/** Fake cloud, auth, REST gateway, website and keyring; answers { env, cloud, stop() }. */
async function startWorld(home) {
  const ymd = (d) => d.toISOString().slice(0, 10);
  const inDays = (n) => ymd(new Date(Date.now() + n * 86400000));
  const state = memoCloudState({
    memos: [
      { uid: USER.uid, content: "回复供应商的报价", intentType: "todo", dueDate: inDays(3) },
      { uid: USER.uid, content: "整理周报", intentType: "todo" },
      { uid: USER.uid, content: "会议纪要：下季度的三件事", intentType: "note" },
    ],
    countdowns: [{ uid: USER.uid, title: COUNTDOWN, targetDate: inDays(20), category: "work", recurrence: "once", rule: { date: inDays(20) } }],
  });
  const nav = navCloud({ userOf: (token) => (token === ACCESS_TOKEN ? USER.uid : null) });
  const news = newsCloud({ edition: editionOf(todayInShanghai()) });
  const started = [];
  const keep = async (service) => (started.push(service), service);
  try {
    const cloud = await keep(
      await startFakeCloud({
        profiles: { [USER.uid]: { email: USER.email, selectedOccupations: ["developer"] } },
        // logUserAction: the usage records the panels send as they open, taken and dropped.
        functions: { ...memoFunctions({ state }), ...nav.functions, ...news.functions, ...chatFunctions(), logUserAction: () => ({}) },
      }),
    );
    const auth = await keep(await startFakeAuth({ users: [{ email: USER.email, sub: USER.uid }] }));
    const rest = await keep(await startNavRest(nav.restRoute));
    const site = await keep(await startProductSite());
    const noKeyring = secretServiceMissing();
    const keyring = noKeyring ? null : await keep(await startSecretService({ home }));
    storeSession(home);
    return {
      cloud,
      note: noKeyring ? `no Secret Service here (${noKeyring}); the session comes from its backup file` : null,
      env: { ...cloud.env, ...auth.env, ...rest.env, ...site.env, ...(keyring?.env ?? {}) },
      stop: () => Promise.all(started.map((s) => s.stop())),
    };
  } catch (error) {
    await Promise.all(started.map((s) => s.stop()));
    throw error;
  }
}

// ---- one bar ----------------------------------------------------------------------------
/** Waits until the cloud has had no request for `quietMs` (start-up's own fetches are done). */
async function cloudQuiet(cloud, quietMs = 800) {
  let count = -1;
  let since = Date.now();
  await waitFor(
    () => {
      if (cloud.requests.length !== count) {
        count = cloud.requests.length;
        since = Date.now();
      }
      return Date.now() - since >= quietMs;
    },
    { interval: 100, what: "the cloud to fall quiet after start-up" },
  );
}

const query = async (bar, selector) => (await bar.query(selector)) ?? [];
const probe = (bar, name, args) => bar.probe(name, args);
const shows = (content) => (e) => content.text === undefined || (e.label ?? e.text).trim() === content.text;

/**
 * Clicks the middle of the element that {selector, text} finds, once it is there and still: not
 * sliding in, and the window done resizing for the panel that just opened (the page's size is the
 * window's, and neither moved since the last look).
 */
async function click(bar, x, target) {
  const win = await bar.window();
  let previous = null;
  const place = await waitFor(
    async () => {
      const rect = await probe(bar, "rect", target);
      const [page] = await query(bar, "[data-window]");
      const g = x.geometry(win);
      const now = rect && page && page.width === g.width && page.height === g.height ? { rect, g } : null;
      const still = now && JSON.stringify(now) === JSON.stringify(previous);
      previous = now;
      return still ? now : null;
    },
    { interval: 100, what: `${target.selector} ${target.text ?? ""} standing still` },
  );
  const { rect, g } = place;
  x.click(Math.round(g.x + rect.x + rect.width / 2), Math.round(g.y + rect.y + rect.height / 2));
}

/** Presses `button` and answers the ms to the first frame showing `content`, timed in the page. */
async function timeOpening(bar, x, { button, content }) {
  const seen = bar.matching("[test-hook] painted ").length;
  if ((await probe(bar, "painted", content)) !== true) throw new Error("the bar's test hook has no \"painted\" probe");
  await click(bar, x, button);
  const line = (await bar.waitForLines("[test-hook] painted ", { count: seen + 1 }))[seen];
  return JSON.parse(line.slice(line.indexOf("painted ") + 8)).ms;
}

/** Waits until `content` shows. */
const showing = (bar, content) =>
  waitFor(async () => (await query(bar, content.selector)).some(shows(content)), { what: `${content.selector} ${content.text ?? ""}` });

/** Closes whatever panel is open and waits until its slot has gone. */
async function closePanel(bar, x) {
  x.key("Escape");
  await waitFor(async () => (await query(bar, "[data-panel-slot]")).length === 0, { what: "the panel closed" });
}

/** One panel in a fresh bar of `build`: { first, warm } in ms. */
async function measurePanel(panel, build, { x, home, env, cloud }) {
  const bar = launchBar({ display: x.display, singletonDir: tempDir("vantu-bench-singleton-"), home, env, ...(build.executable ? { executable: build.executable } : {}) });
  try {
    await bar.ready();
    await showing(bar, { selector: '[data-component="ICO-002"]', text: "账户" });
    await cloudQuiet(cloud);
    const before = panel.before && byName(panel.before);
    if (before) {
      await click(bar, x, before.button);
      await showing(bar, before.content);
    }
    const first = await timeOpening(bar, x, panel);
    if (panel.away) {
      await click(bar, x, panel.away.button);
      await showing(bar, panel.away.content);
    } else await closePanel(bar, x);
    const warm = await timeOpening(bar, x, panel);
    return { first, warm };
  } finally {
    await bar.stop();
  }
}

// ---- the table --------------------------------------------------------------------------
function printTable(rows) {
  const widths = rows[0].map((_, i) => Math.max(...rows.map((r) => [...r[i]].length)));
  for (const [n, r] of rows.entries()) {
    console.log(r.map((c, i) => c + " ".repeat(widths[i] - [...c].length)).join("  ").trimEnd());
    if (n === 0) console.log(widths.map((w) => "-".repeat(w)).join("  "));
  }
}

/** One row per panel: first use, warm and first/warm for each build, then their spread. */
function report(samples) {
  const head = ["panel"];
  for (const build of BUILDS) head.push(...(BUILDS.length > 1 ? [`${build.name}: first use`] : ["first use"]), "warm", "first/warm", "spread first/warm");
  const rows = [head];
  for (const panel of PANELS) {
    const cells = [panel.name];
    for (const build of BUILDS) {
      const turns = samples[build.name][panel.name];
      const first = median(turns.map((t) => t.first));
      const warm = median(turns.map((t) => t.warm));
      cells.push(`${first.toFixed(0)} ms`, `${warm.toFixed(0)} ms`, `${(first / warm).toFixed(2)}x`, `${spread(turns.map((t) => t.first / t.warm), 2)}x`);
    }
    rows.push(cells);
  }
  printTable(rows);
  if (OTHER) {
    console.log(`other build: ${OTHER}; this build / other build, medians:`);
    const ratio = (kind) => (panel) => {
      const m = (name) => median(samples[name][panel.name].map((t) => t[kind]));
      return `${(m("this build") / m("other build")).toFixed(2)}x`;
    };
    printTable([["panel", "first use", "warm"], ...PANELS.map((p) => [p.name, ratio("first")(p), ratio("warm")(p)])]);
  }
}

let x;
let world;
let failed = false;
try {
  x = await startDisplay();
  const home = tempDir("vantu-bench-panels-");
  world = await startWorld(home);
  const samples = Object.fromEntries(BUILDS.map((b) => [b.name, Object.fromEntries(PANELS.map((p) => [p.name, []]))]));
  for (let turn = 0; turn < runs; turn++) {
    // Each turn starts with another panel, so none always follows the same one; the builds take
    // turns going first.
    const order = PANELS.map((_, j) => PANELS[(turn + j) % PANELS.length]);
    for (const panel of order) {
      for (const b of BUILDS.map((_, j) => BUILDS[(turn + j) % BUILDS.length])) {
        samples[b.name][panel.name].push(await measurePanel(panel, b, { x, home, ...world }));
      }
    }
  }
  console.log(`# click to first painted content, timed in the page; ${quick ? "quick smoke run (one turn; figures not comparable)" : `medians of ${runs} turns`}; first use in a fresh bar, warm = opened again; spread = lowest-highest of the turns; aim: first/warm at most 1.5x, warm at most 100 ms`);
  report(samples);
  if (world.note) console.log(`  ${world.note}`);
  if (world.cloud.problems.length) console.log(`  the fake cloud refused: ${world.cloud.problems.join("; ")}`);
} catch (error) {
  console.error(error.stack ?? String(error));
  failed = true;
} finally {
  await world?.stop();
  await x?.stop();
  removeTempDirs();
}
process.exit(failed ? 1 : 0);
