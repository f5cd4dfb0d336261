import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";

const BAR = '[data-component="NAV-001"]';
// Pixels that differ by more than a rounding of antialiased edges (2 %); ImageMagick's count.
function differingPixels(a, b) {
  try {
    execFileSync("compare", ["-metric", "AE", "-fuzz", "2%", a, b, "null:"], { stdio: ["ignore", "ignore", "pipe"] });
    return 0;
  } catch (error) {
    return Number(String(error.stderr).trim().split(/\s/)[0]);
  }
}

const taken = () => performance.getEntriesByName("vantu-interactive").length > 0;

// The browser's software raster of blurred shadows is not the same from one picture to the next:
// two pictures of one unchanged page differ in a few shadow pixels (up to 3 %) more often than
// not, and with every shadow off never. So the pictures are compared without shadows, and the
// shadows by their computed values.
const NO_SHADOWS = `${BAR}, ${BAR} * { box-shadow: none !important; }`;
const shadowsOf = (locator) =>
  locator.evaluate((bar) => [bar, ...bar.querySelectorAll("*")].map((e) => getComputedStyle(e).boxShadow));

// The page's script waits for window.__vantuTestHold before it takes its markup over.
const HOLD = "window.__vantuTestHold = new Promise((resolve) => (window.__vantuRelease = resolve));";

export default [
  {
    name: "the page as it arrives draws the bar without any script, the same picture the live bar paints",
    async run(t) {
      for (const colorScheme of ["light", "dark"]) {
        const bare = await t.browser.newPage({ viewport: { width: 466, height: 76 }, colorScheme, deviceScaleFactor: 1, javaScriptEnabled: false });
        try {
          await bare.goto(`${t.origin}/`);
          const box = await bare.locator(BAR).boundingBox();
          assert.deepEqual([box.x, box.width, box.height], [8, 450, 48]);
          const labels = await bare.locator(`${BAR} button`).evaluateAll((all) => all.map((b) => b.getAttribute("aria-label")));
          assert.deepEqual(labels, ["正事", "网站导航", "今日消息", "常用工具", "与我对话", "官网", "登录", "拖动窗口"]);
          const drawn = await t.screenshot(bare.locator(BAR), `prerendered-bar-${colorScheme}`, { style: NO_SHADOWS });

          const live = await t.openPage({ colorScheme });
          await live.waitForFunction(taken);
          const painted = await t.screenshot(live.locator(BAR), `live-bar-${colorScheme}`, { style: NO_SHADOWS });
          assert.equal(differingPixels(drawn, painted), 0, `${drawn} and ${painted} differ`);
          assert.deepEqual(await shadowsOf(live.locator(BAR)), await shadowsOf(bare.locator(BAR)));
        } finally {
          await bare.close();
        }
      }
    },
  },
  {
    name: "the page takes its markup over without drawing it anew and answers a click made before",
    async run(t) {
      const page = await t.openPage({ initScript: HOLD });
      const errors = [];
      page.on("console", (message) => message.type() === "error" && errors.push(message.text()));
      await page.evaluate((bar) => (document.querySelector(bar).__prerendered = true), BAR);
      await page.getByRole("button", { name: "常用工具", exact: true }).click();
      assert.equal(await page.evaluate(taken), false);
      await page.evaluate(() => window.__vantuRelease());
      await page.waitForFunction(taken);
      await page.waitForFunction(() => document.querySelector("[data-panel-slot] section")?.getAttribute("aria-label") === "效率工具");
      assert.equal(await page.evaluate((bar) => document.querySelector(bar).__prerendered === true, BAR), true, "the bar was drawn anew");
      assert.deepEqual(errors.filter((e) => e.includes("预渲染接管失败")), []);
    },
  },
];
