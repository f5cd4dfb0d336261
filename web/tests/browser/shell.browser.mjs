import assert from "node:assert/strict";

const PANEL_TITLES = {
  chat: "教练对话",
  category: "网站导航",
  news: "Vantu 日报",
  tools: "效率工具",
  memo: "笔记本",
};

const openPanelTitle = (page) =>
  page.evaluate(() => document.querySelector("[data-panel-slot] section")?.getAttribute("aria-label") ?? null);

async function waitForPanel(page, title) {
  await page.waitForFunction(
    (want) => document.querySelector("[data-panel-slot] section")?.getAttribute("aria-label") === want,
    title,
  );
}

// The shell takes the same key again within 50 ms as one press, so the test types like a person.
async function pressKey(page, key) {
  await page.waitForTimeout(80);
  await page.keyboard.press(key);
}

const viewport = (page) => page.evaluate(() => [window.innerWidth, window.innerHeight]);

export default [
  {
    name: "mounts, asks to be shown once painted, and lays the bar out at 450×48 inside its box",
    async run(t) {
      const page = await t.openPage();
      // The drawn bar asks to be shown before the page's script has taken it over and started.
      await page.waitForFunction(() => window.__vantuCalls.some((c) => c.cmd === "window_ready_show"));
      await page.waitForFunction(() => window.__vantuCalls.some((c) => c.cmd === "auth_get_current_user"));
      const names = (await t.calls(page)).map((c) => c.cmd);
      assert.ok(names.indexOf("window_ready_show") < names.indexOf("settings_ping"));
      assert.ok(names.includes("auth_get_current_user"));

      const bar = await page.locator('[data-component="NAV-001"]').boundingBox();
      assert.deepEqual([bar.width, bar.height], [450, 48]);
      assert.equal(bar.x, 8);
      assert.ok(bar.y >= 0 && bar.y + bar.height <= 76, `bar at y=${bar.y} leaves the 76-point window`);

      const box = await page.locator("[data-vantu-bar] > div").boundingBox();
      assert.deepEqual([box.x, box.width], [8, 450]);
      for (const control of await page.locator('[data-component="NAV-001"] button').all()) {
        const b = await control.boundingBox();
        const label = await control.getAttribute("aria-label");
        assert.ok(b.x >= bar.x && b.x + b.width <= bar.x + bar.width, `${label} sticks out of the bar`);
        assert.ok(b.y >= bar.y && b.y + b.height <= bar.y + bar.height, `${label} sticks out of the bar`);
      }
      assert.equal(await page.locator("html").getAttribute("data-vantu-font"), "md");
    },
  },
  {
    name: "opens a panel from the bar, floats first, resizes the window and Tab walks the ring",
    async run(t) {
      const page = await t.openPage();
      await page.getByRole("button", { name: "与我对话", exact: true }).click();
      await waitForPanel(page, PANEL_TITLES.chat);
      const calls = (await t.calls(page)).map((c) => c.cmd);
      assert.ok(calls.indexOf("window_float") >= 0, "the chat button floats the window");
      assert.deepEqual(await viewport(page), [466, 548]);

      for (const panel of ["category", "news", "tools", "memo", "chat"]) {
        await pressKey(page, "Tab");
        await waitForPanel(page, PANEL_TITLES[panel]);
      }
      await pressKey(page, "Shift+Tab");
      await waitForPanel(page, PANEL_TITLES.memo);
      await pressKey(page, "Shift+Tab");
      await waitForPanel(page, PANEL_TITLES.tools);
      await page.waitForFunction(() => window.innerWidth === 1080);
      assert.deepEqual(await viewport(page), [1080, 548]);
    },
  },
  {
    name: "Escape closes the open panel and the window returns to the bar alone",
    async run(t) {
      const page = await t.openPage();
      await page.getByRole("button", { name: "今日消息" }).click();
      await waitForPanel(page, PANEL_TITLES.news);
      await page.keyboard.press("Escape");
      await page.waitForFunction(() => !document.querySelector("[data-panel-slot] section"));
      await page.waitForFunction(() => window.innerHeight === 76);
      assert.equal(await openPanelTitle(page), null);
      assert.deepEqual(await viewport(page), [466, 76]);
    },
  },
  {
    name: "shows a toast in its tone over the bar",
    async run(t) {
      const page = await t.openPage({ answers: { "opener|open_url": { $fail: "no opener" } } });
      await page.getByRole("button", { name: "官网" }).click();
      const toast = page.locator(".vantu-toast");
      await toast.waitFor();
      assert.equal(await toast.textContent(), "没打开");
      const names = (await t.calls(page)).map((c) => c.cmd);
      assert.ok(!names.includes("window_float"), "the site button does not float the window");
    },
  },
  ...["light", "dark"].map((colorScheme) => ({
    name: `screenshots of the bar and an open panel in the ${colorScheme} theme`,
    async run(t) {
      const page = await t.openPage({
        colorScheme,
        answers: { auth_get_current_user: { uid: "u-1", email: "ada@example.com", isNewUser: false } },
      });
      await page.getByRole("button", { name: "账户" }).waitFor();
      await page.waitForTimeout(400); // the bar's fade-in
      await t.screenshot(page.locator('[data-component="NAV-001"]'), `bar-${colorScheme}`);
      await page.getByRole("button", { name: "正事", exact: true }).click();
      await waitForPanel(page, PANEL_TITLES.memo);
      await page.mouse.move(200, 300); // away from the bar's tooltips
      await page.waitForTimeout(600); // the panel's entry
      await t.screenshot(page, `panel-memo-${colorScheme}`);
    },
  })),
];
