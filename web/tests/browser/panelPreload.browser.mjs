import assert from "node:assert/strict";

const PRELOADED = "[panel] 面板代码已预载";
const TIME_TAB_PRELOADED = "[panel] 时间页代码已预载";
const CODE_LOADING = "[data-panel-code-loading]";

/** The bar's buttons and what shows each panel's content (not its frame while its code loads). */
const PANELS = [
  { name: "notebook", button: 'button[aria-label^="正事"]', content: 'section[data-component="MDL-001"] [role="tablist"]' },
  { name: "directory", button: 'button[aria-label="网站导航"]', content: '[data-component="NAV-002"] input[type="search"]' },
  { name: "news", button: 'button[aria-label="今日消息"]', content: '[data-component="PNL-NEWS"] section[aria-label="头条"]' },
  { name: "tools", button: 'button[aria-label="常用工具"]', content: '[data-component="PNL-TOOLS"] [data-tool-id]' },
  { name: "chat", button: 'button[data-component="ICO-CHAT"]', content: '[data-component="PNL-CHAT"] [data-chat-opening]' },
];

/** Resolves when the page's console says `text`. */
const said = (page, text) => new Promise((resolve) => page.on("console", (message) => message.text().includes(text) && resolve()));

/** The page, reloaded with an ear on its console from the start; `preloaded` settles with the panels' code. */
async function openListening(t) {
  const page = await t.openPage();
  const preloaded = said(page, PRELOADED);
  await page.reload();
  await page.waitForSelector('[data-component="NAV-001"]');
  return { page, preloaded };
}

/** Starts recording whether the loading state of a panel's code is ever in the page. */
const watchCodeLoading = (page) =>
  page.evaluate((selector) => {
    window.__codeLoadingSeen = !!document.querySelector(selector);
    new MutationObserver(() => {
      if (document.querySelector(selector)) window.__codeLoadingSeen = true;
    }).observe(document.documentElement, { subtree: true, childList: true });
  }, CODE_LOADING);

const SIGNED_IN = { uid: "u-1", email: "ada@example.com", isNewUser: false };
const EDITION = { ok: true, edition: null, delayed: false, requestedDate: "" };

/**
 * Before the page's own script: notes each warm-up as it arrives (which panel it holds, the
 * bridge calls sent so far, whether it is out of sight), and after its task whether it was
 * styled, whether it is still in the page and whether anything took the focus.
 */
const WATCH_WARMUPS = `
  window.__warmups = [];
  new MutationObserver((records) => {
    if (!window.__vantuCalls) return;
    for (const record of records)
      for (const node of record.addedNodes) {
        const host = node.parentElement?.closest?.("[data-panel-warmup]");
        if (!host || node.parentElement !== host) continue;
        const panel = node.querySelector("[data-component], [data-memo-tab]");
        const warmup = {
          panel: panel?.dataset.component ?? panel?.dataset.memoTab ?? null,
          callsBefore: window.__vantuCalls.length,
          unseen: host.getAttribute("aria-hidden") === "true" && getComputedStyle(host).visibility === "hidden",
        };
        window.__warmups.push(warmup);
        setTimeout(() => {
          warmup.outlived = host.isConnected;
          // Hidden with display:none its markup would never be styled nor laid out.
          warmup.styled = node.style.display !== "none";
          warmup.focused = document.activeElement !== document.body;
        });
      }
  }).observe(document, { subtree: true, childList: true });
`;

/** Holds the calls of `cmd` (noted once answered) until `window.__release()`; the others go on. */
const holdAnswers = (page, cmd) =>
  page.evaluate((held) => {
    const real = window.__vantuTestBridge.invoke;
    const waiting = [];
    window.__release = () => waiting.splice(0).forEach((go) => go());
    window.__vantuTestBridge.invoke = (name, args) =>
      name === held ? new Promise((go) => waiting.push(go)).then(() => real(name, args)) : real(name, args);
  }, cmd);

async function closePanel(page) {
  await page.keyboard.press("Escape");
  await page.waitForFunction(() => !document.querySelector("[data-panel-slot]"));
}

export default [
  {
    name: "opens every panel, and the notebook's time tab, with no loading state once the idle page has loaded their code",
    async run(t) {
      const { page, preloaded } = await openListening(t);
      await preloaded;
      await watchCodeLoading(page);
      for (const panel of PANELS) {
        await page.click(panel.button);
        await page.waitForSelector(panel.content);
        await closePanel(page);
      }
      // The time tab's code loads once the notebook is open.
      const timeTab = said(page, TIME_TAB_PRELOADED);
      await page.click(PANELS[0].button);
      await timeTab;
      await page.getByRole("tab", { name: "时间" }).click();
      await page.waitForSelector('[data-memo-tab="calendar"]');
      assert.equal(await page.evaluate(() => window.__codeLoadingSeen), false, "a panel showed the loading state of its code");
    },
  },
  {
    name: "a panel opened before its code arrives shows its loading state, then its content as soon as the code is there",
    async run(t) {
      const page = await t.openPage();
      let release;
      const held = new Promise((resolve) => (release = resolve));
      // Holds the chat panel's chunk, whether the preload or the opening asks first.
      await page.route(/\/assets\/ChatPanel-[^/]+\.js$/, async (route) => {
        await held;
        await route.continue();
      });
      await page.reload();
      await page.waitForSelector('[data-component="NAV-001"]');
      await watchCodeLoading(page);
      await page.click(PANELS[4].button);
      await page.waitForSelector(CODE_LOADING);
      release();
      await page.waitForSelector(PANELS[4].content);
      assert.equal(await page.locator(CODE_LOADING).count(), 0);
    },
  },
  {
    name: "the idle page renders each loaded panel once out of sight, laid out, and sends nothing, takes no focus and keeps nothing of it",
    async run(t) {
      const page = await t.openPage({
        answers: { auth_get_current_user: SIGNED_IN, get_bookmarks: { items: [] }, get_newspaper_edition: EDITION },
        initScript: WATCH_WARMUPS,
      });
      const preloaded = said(page, PRELOADED);
      await page.reload();
      await preloaded;
      const warmups = await page.evaluate(() => window.__warmups);
      assert.deepEqual(
        warmups.map((w) => w.panel),
        ["MDL-001", "NAV-002", "PNL-NEWS", "PNL-TOOLS", "PNL-CHAT"],
      );
      for (const w of warmups) {
        assert.equal(w.unseen, true, `${w.panel} could be seen`);
        assert.equal(w.styled, true, `${w.panel} was left out of style and layout`);
        assert.equal(w.focused, false, `${w.panel} took the focus`);
        assert.equal(w.outlived, false, `${w.panel} stayed in the page after its task`);
      }
      const sent = (await t.calls(page)).slice(warmups[0].callsBefore).map((c) => c.cmd);
      assert.deepEqual(sent, [], "the warm-ups sent bridge or cloud calls");
      assert.equal(await page.locator("[data-panel-warmup]").count(), 0);

      // The time tab, once the notebook is open.
      const timeTab = said(page, TIME_TAB_PRELOADED);
      await page.click(PANELS[0].button);
      await timeTab;
      assert.equal((await page.evaluate(() => window.__warmups)).at(-1).panel, "calendar");
    },
  },
  {
    name: "a first opening after the warm-up starts from its initial values: the chat and the news show their loading state and ask once",
    async run(t) {
      const page = await t.openPage({
        answers: { auth_get_current_user: SIGNED_IN, get_bookmarks: { items: [] }, get_newspaper_edition: EDITION },
      });
      const preloaded = said(page, PRELOADED);
      await page.reload();
      await preloaded;
      const asked = async (cmd, action) =>
        (await t.calls(page)).filter((c) => c.cmd === cmd && (!action || c.args?.action === action)).length;

      await holdAnswers(page, "chat_with_ai");
      await page.click(PANELS[4].button);
      await page.locator('[data-chat-opening]', { hasText: "教练在看你的正事…" }).waitFor();
      await page.evaluate(() => window.__release());
      await page.locator('[data-chat-opening]', { hasText: "教练在看你的正事…" }).waitFor({ state: "detached" });
      assert.equal(await asked("chat_with_ai", "openingInsight"), 1);
      await closePanel(page);

      await holdAnswers(page, "get_newspaper_edition");
      await page.click(PANELS[2].button);
      const loading = page.getByRole("status").filter({ hasText: "正在摊开今日报纸" });
      await loading.waitFor();
      await page.evaluate(() => window.__release());
      await loading.waitFor({ state: "detached" });
      assert.equal(await asked("get_newspaper_edition"), 1);
    },
  },
];
