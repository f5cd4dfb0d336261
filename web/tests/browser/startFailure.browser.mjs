// A start that fails: the rest of the page's script does not arrive, or cannot take the markup
// over. The bar must not sit there looking ready and answering nothing.
import assert from "node:assert/strict";

// The chunk the page's first script loads once the bar is painted.
const APP_CHUNK = /\/assets\/mountApp-[^/]*\.js$/;
const FAILED = "页面没加载出来，请手动退出后再打开";
const TOOLS = { name: "常用工具", exact: true };

// Every click the document hears, with whether it came from the user or from a script. And,
// while the test asks for it, a root element that refuses the listeners the page's take-over
// puts on it (the page's own first script puts none there).
const INIT = `
document.addEventListener("click", (e) => console.log("[test] click " + (e.isTrusted ? "user" : "replayed")));
if (sessionStorage.getItem("test.refuseTakeOver"))
  document.addEventListener("DOMContentLoaded", () => {
    document.getElementById("root").addEventListener = () => { throw new Error("接管出错"); };
  });
`;

const taken = () => performance.getEntriesByName("vantu-interactive").length > 0;

const failures = [
  {
    what: "its code does not load, every time",
    answer: (route) => route.fulfill({ status: 404, body: "not found" }),
    reason: /mountApp|module|import/i,
    recovers: false,
  },
  {
    what: "its code does not load, once",
    answer: (route, n) => (n === 1 ? route.abort("failed") : route.fallback()),
    reason: /mountApp|module|import/i,
    recovers: true,
  },
  {
    what: "it cannot take the markup over",
    refuseTakeOver: true,
    answer: (route) => route.fallback(),
    reason: /接管出错/,
    recovers: false,
  },
];

export default failures.map(({ what, refuseTakeOver = false, answer, reason, recovers }) => ({
  name: `when ${what}: logs it, replays nothing, loads itself again once and ${recovers ? "works" : "says it failed"}`,
  async run(t) {
    const page = await t.openPage({ initScript: INIT });
    const lines = [];
    page.on("console", (message) => lines.push({ type: message.type(), text: message.text() }));

    // The page loads anew; its code is held back until the user has clicked the drawn bar.
    let clicked;
    const gate = new Promise((resolve) => (clicked = resolve));
    let asked = 0;
    await page.route(APP_CHUNK, async (route) => {
      const n = (asked += 1);
      await gate;
      await answer(route, n);
    });
    if (refuseTakeOver) await page.evaluate(() => sessionStorage.setItem("test.refuseTakeOver", "1"));
    await page.reload();
    await page.waitForFunction(() => window.__vantuCalls.some((c) => c.cmd === "window_ready_show"));
    await page.getByRole("button", TOOLS).click();
    const reloaded = page.waitForEvent("framenavigated");
    clicked();
    await reloaded;

    const pageLines = () => lines.filter((l) => l.text.startsWith("[page]"));
    if (recovers) {
      await page.waitForFunction(taken);
      await page.getByRole("button", TOOLS).click();
      await page.waitForFunction(() => document.querySelector("[data-panel-slot] section")?.getAttribute("aria-label") === "效率工具");
      assert.equal(await page.locator('[role="alert"]').count(), 0);
      assert.deepEqual(pageLines().map((l) => [l.type, l.text.split(" ")[0]]), [["error", "[page]"]]);
    } else {
      await page.getByRole("alert").getByText(FAILED).waitFor();
      assert.deepEqual(pageLines().map((l) => l.type), ["error", "error"]);
      assert.ok(pageLines()[1].text.startsWith("[page] 页面启动失败"), pageLines()[1].text);
      // Shown, and no longer holding what the user does.
      assert.ok((await t.calls(page)).some((c) => c.cmd === "window_ready_show"));
      const heard = page.waitForEvent("console", (message) => message.text() === "[test] click user");
      await page.getByRole("button", TOOLS).click();
      await heard;
      await t.screenshot(page, `start-failed-${what.split(",")[0].replaceAll(" ", "-")}`);
    }
    assert.match(pageLines()[0].text, /^\[page\] 页面启动失败，重新加载/);
    for (const line of pageLines()) assert.match(line.text, reason);
    assert.ok(!lines.some((l) => l.text === "[test] click replayed"), "a held click was handed to a page that never started");
  },
}));
