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
];
