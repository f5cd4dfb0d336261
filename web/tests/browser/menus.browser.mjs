import assert from "node:assert/strict";

const user = { uid: "u-1", email: "ada@example.com", isNewUser: false };
const shellAnswers = {
  auth_get_current_user: user,
  "app|version": "0.2.6",
  "autostart|is_enabled": true,
  "updater|check": null,
  "menu|new": { rid: 1 },
  "image|new": 2,
  "event|listen": 3,
  list_installed_browsers: [{ id: "chrome", label: "Google Chrome", app: "google-chrome" }],
};

const names = async (t, page) => (await t.calls(page)).map((c) => c.cmd);

async function openAccountMenu(t, answers = {}) {
  const page = await t.openPage({ answers: { ...shellAnswers, ...answers }, query: "?vantuPreview=account" });
  await page.getByRole("menu", { name: "账户菜单" }).waitFor();
  await page.getByText(user.email).waitFor();
  await page.waitForFunction(() => window.innerHeight === 618);
  // The menu grows in; measure it once it is at rest.
  await t.atRest(page.getByRole("menu", { name: "账户菜单" }));
  return page;
}

export default [
  {
    name: "the account menu stands at the right under the bar, 300 wide, in the user's colour",
    async run(t) {
      const page = await openAccountMenu(t);
      const menu = page.getByRole("menu", { name: "账户菜单" });
      const box = await menu.boundingBox();
      const slot = await page.locator("[data-panel-slot]").boundingBox();
      assert.equal(box.width, 300);
      assert.ok(box.height <= 560, `menu ${box.height} high`);
      assert.ok(box.y + box.height <= 618, "the menu ends inside the window; the rest scrolls");
      assert.equal(Math.round(slot.x + slot.width - (box.x + box.width)), 0, "flush with the right edge of its row");
      assert.equal(Math.round(box.y - slot.y), 10, "10 points below the top of its row");
      const background = await menu.evaluate((el) => getComputedStyle(el).backgroundColor);
      assert.equal(background, "rgb(238, 238, 238)"); // gray, the default colour

      for (const name of ["黄色", "蓝色", "绿色", "粉色", "紫色", "灰色"]) {
        const swatch = await page.getByRole("menuitem", { name, exact: true }).boundingBox();
        assert.deepEqual([swatch.width, swatch.height], [28, 28], name);
      }
      // Everything fits inside the window without a horizontal overflow.
      const overflow = await menu.evaluate((el) => el.scrollWidth - el.clientWidth);
      assert.equal(overflow, 0);
      await t.screenshot(page, "account-menu");

      await page.getByRole("menuitem", { name: "蓝色", exact: true }).click();
      await page.waitForFunction(
        () => getComputedStyle(document.querySelector('[role="menu"]')).backgroundColor === "rgb(173, 244, 255)",
      );
    },
  },
  {
    name: "launch at login switches off and the update check answers with a toast",
    async run(t) {
      const page = await openAccountMenu(t);
      const launch = page.getByRole("menuitem", { name: /开机自启/ });
      await launch.getByText("开", { exact: true }).waitFor();
      await launch.click();
      await launch.getByText("关", { exact: true }).waitFor();
      assert.ok((await names(t, page)).includes("autostart|disable"));

      await page.getByRole("menuitem", { name: /检查更新/ }).click();
      await page.getByRole("status").getByText("已是最新版本").waitFor();
      assert.equal((await names(t, page)).filter((n) => n === "updater|check").length, 1);
      await t.screenshot(page, "account-menu-toast");
    },
  },
  {
    name: "a ready update raises the banner and 立即重启 asks the shell to restart",
    async run(t) {
      const page = await openAccountMenu(t, { "updater|check": { rid: 4, version: "0.3.0" } });
      await page.evaluate(() =>
        window.dispatchEvent(
          new CustomEvent("vantu-native-event", { detail: { name: "vantu-manual-check-update", payload: null } }),
        ),
      );
      const banner = page.getByRole("status");
      await banner.getByText("新版本就绪").waitFor();
      const calls = await t.calls(page);
      const updater = calls.filter((c) => c.cmd.startsWith("updater|"));
      assert.deepEqual(updater, [
        { cmd: "updater|check", args: {} },
        { cmd: "updater|download", args: { rid: 4 } },
        { cmd: "updater|install", args: { rid: 4 } },
      ]);
      await t.screenshot(banner, "update-banner");
      await banner.getByRole("button", { name: "立即重启" }).click();
      await page.waitForFunction(() => window.__vantuCalls.some((c) => c.cmd === "process|restart"));
    },
  },
  {
    name: "the covering area and Escape close the menu",
    async run(t) {
      const page = await openAccountMenu(t);
      await page.mouse.click(30, 300); // left of the menu, below the bar
      await page.getByRole("menu", { name: "账户菜单" }).waitFor({ state: "detached" });
      await page.getByRole("button", { name: "账户" }).click();
      await page.getByRole("menu", { name: "账户菜单" }).waitFor();
      await page.keyboard.press("Escape");
      await page.getByRole("menu", { name: "账户菜单" }).waitFor({ state: "detached" });
    },
  },
];
