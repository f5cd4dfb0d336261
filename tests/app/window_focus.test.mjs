// The bar floats, rests and takes the focus: the real executable under Xvfb + openbox.
import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { appFixture } from "./fixture.mjs";
import { waitFor } from "./harness.mjs";

const ABOVE = "_NET_WM_STATE_ABOVE";
const BELOW = "_NET_WM_STATE_BELOW";

describe("floating, resting and focus", () => {
  const app = appFixture();
  let x;
  let bar;
  let barWindow;
  let other;

  app.setUp(async () => {
    x = await app.display();
    bar = app.bar();
    await bar.ready();
    barWindow = await bar.window();
    other = await app.otherWindow("other-app");
  });

  const stateOf = (win) => x.wmState(win);
  const waitForState = (atom, what) =>
    waitFor(() => stateOf(barWindow).includes(atom), { what: `${what} (${atom}); state ${stateOf(barWindow)}` });

  test("window_float keeps the bar above; window_rest puts it below once the guard is cleared", async () => {
    assert.deepEqual(await bar.call("window_float"), { ok: true, value: null });
    await waitForState(ABOVE, "bar floating");
    assert.ok(!stateOf(barWindow).includes(BELOW));

    assert.deepEqual(await bar.call("window_clear_float_guard"), { ok: true, value: null });
    assert.deepEqual(await bar.call("window_rest"), { ok: true, value: 0 });
    await waitForState(BELOW, "bar resting");
    assert.ok(!stateOf(barWindow).includes(ABOVE));
    await bar.waitForLines("[window] float_guard cleared");
    await bar.waitForLines("[window] rest level=0");
  });

  test("window_steal_focus takes the focus from another application", async () => {
    x.activate(other.window);
    await waitFor(() => x.activeWindow() === other.window, { what: "the other window active" });
    const keyReadyBefore = bar.matching("[test-hook] vantu-native-key-ready").length;

    const reply = await bar.call("window_steal_focus");
    assert.equal(reply.ok, true);
    assert.deepEqual(Object.keys(reply.value), ["isKeyWindow", "webviewFirstResponder"]);
    assert.equal(reply.value.webviewFirstResponder, true);

    await waitFor(() => x.activeWindow() === barWindow, { what: "the bar active" });
    await waitForState(ABOVE, "bar floating after the steal");
    // The four retry attempts each tell the page that the native key is ready.
    await bar.waitForLines("[test-hook] vantu-native-key-ready", { count: keyReadyBefore + 4 });
    for (const pause of [80, 200, 400, 700]) await bar.waitForLines(`[window] retry@${pause}ms`);
    await bar.waitForLines('[test-hook] vantu-foreground {"focused":true}');
    await bar.waitForLines("[vantu-focus]");
  });

  test("a window manager that answers late still gets the bar forward, and the attempts wait for it", async () => {
    x.activate(other.window);
    await waitFor(() => x.activeWindow() === other.window, { what: "the other window active" });
    const attempt = /\[window\] retry@\d+ms isKeyWindow/;
    const attemptsBefore = bar.matching(attempt).length;
    const waitsBefore = bar.matching("[window] retry@80ms 等窗口管理器激活").length;

    x.pauseWindowManager();
    let attemptsWhilePaused;
    try {
      const reply = await bar.call("window_steal_focus");
      assert.equal(reply.ok, true);
      // Past its pause the first attempt waits for the window manager instead of going on.
      await bar.waitForLines("[window] retry@80ms 等窗口管理器激活", { count: waitsBefore + 1 });
      attemptsWhilePaused = bar.matching(attempt).length - attemptsBefore;
    } finally {
      x.resumeWindowManager();
    }
    assert.equal(attemptsWhilePaused, 0);

    await waitFor(() => x.activeWindow() === barWindow, { what: "the bar active" });
    await bar.waitForLines(attempt, { count: attemptsBefore + 4 });
    assert.deepEqual(
      bar.matching(attempt).slice(attemptsBefore),
      [80, 200, 400, 700].map((pause) => `[window] retry@${pause}ms isKeyWindow=true webviewFR=true`),
    );
    await waitForState(ABOVE, "bar floating after the late answer");
  });

  test("clicking another window rests the bar", async () => {
    await bar.call("window_steal_focus");
    await waitFor(() => x.activeWindow() === barWindow, { what: "the bar active" });
    await waitForState(ABOVE, "bar floating");
    const lossesBefore = bar.matching("[window] Focused=false").length;

    // On a loaded machine the window manager can miss a click that lands while it is still busy
    // with the bar; a person clicks again, and so does the test.
    const g = x.geometry(other.window);
    let clickedAt = 0;
    await waitFor(
      () => {
        if (x.activeWindow() === other.window) return true;
        if (Date.now() - clickedAt > 2000) {
          x.click(g.x + Math.floor(g.width / 2), g.y + Math.floor(g.height / 2));
          clickedAt = Date.now();
        }
        return false;
      },
      { what: "the other window active" },
    );
    await bar.waitForLines("[window] Focused=false", { count: lossesBefore + 1 });
    // At once when the guard has lapsed, else through the demotion thread.
    await waitForState(BELOW, "bar resting after the click");
    assert.ok(!stateOf(barWindow).includes(ABOVE));
    await bar.waitForLines('[test-hook] vantu-foreground {"focused":false}');
    await bar.waitForLines(/\[window\] (lost focus → rest stack|延迟降级 → rest stack|延迟降级超时 → 强制 rest stack)/);
  });
});
