// One instance only: the real executable under Xvfb + openbox, launched again and again.
import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { existsSync, readdirSync } from "node:fs";
import path from "node:path";
import { appFixture } from "./fixture.mjs";
import { PATIENCE_MS, tempDir, waitFor } from "./harness.mjs";

// A hang guard for a launch that should end by itself, not a measure of its speed.
const ENDS_WITHIN = PATIENCE_MS;

async function ended(run) {
  const result = await Promise.race([run.exited, new Promise((r) => setTimeout(() => r(null), ENDS_WITHIN))]);
  assert.ok(result, `launch did not end:\n${run.lines.join("\n")}`);
  return result;
}

describe("single instance", () => {
  const app = appFixture();
  let x;
  // Each test's launches end with it.
  const launch = (singletonDir) => app.bar({ singletonDir, scope: "test" });

  app.setUp(async () => {
    x = await app.display();
  });

  test("a second launch hands over, ends with 0 and the first bar comes to the front", async () => {
    const dir = tempDir();
    const first = launch(dir);
    await first.ready();
    const barWindow = await first.window();
    const other = await app.otherWindow("second-launch-other", { scope: "test" });
    x.activate(other.window);
    await waitFor(() => x.activeWindow() === other.window, { what: "the other window active" });

    const second = launch(dir);
    assert.deepEqual(await ended(second), { code: 0, signal: null });
    assert.deepEqual(
      second.matching("[singleton]"),
      ["[singleton] 已有实例在跑，退出本进程", "[singleton] 已通知已有实例聚焦"],
    );
    await first.waitForLines("[single-instance] 已有实例，聚焦长条");
    await waitFor(() => x.activeWindow() === barWindow, { what: "the first bar active" });
    // The lock file stays, empty; the socket belongs to the running bar.
    assert.deepEqual(readdirSync(dir).sort(), ["com.kelmar.vantudesk.singleton.lock", "com_kelmar_vantudesk_si.sock"]);
    await other.stop();
    await first.stop();
    assert.ok(!existsSync(path.join(dir, "com_kelmar_vantudesk_si.sock")), "a normal exit removes the socket");
  });

  test("twenty launches at once leave exactly one bar", async () => {
    const dir = tempDir();
    const crowd = Array.from({ length: 20 }, () => launch(dir));
    await waitFor(() => crowd.filter((r) => r.ended).length >= 19, { timeout: 2 * PATIENCE_MS, what: "19 launches to end" });
    const running = crowd.filter((r) => !r.ended);
    assert.equal(running.length, 1);
    for (const r of crowd.filter((r) => r.ended)) {
      assert.deepEqual(r.ended, { code: 0, signal: null });
      assert.ok(r.matching("[singleton] 已有实例在跑，退出本进程").length === 1);
    }
    const [winner] = running;
    await winner.ready();
    assert.equal(winner.matching("[singleton] 已获取进程锁").length, 1);
    // Still one after the start-up has settled.
    assert.equal(crowd.filter((r) => !r.ended).length, 1);
    await winner.stop();
  });

  test("after kill -9 of the running bar a new launch starts normally and takes hand-overs", async () => {
    const dir = tempDir();
    const killed = launch(dir);
    await killed.ready();
    killed.child.kill("SIGKILL");
    assert.equal((await killed.exited).signal, "SIGKILL");
    assert.ok(existsSync(path.join(dir, "com_kelmar_vantudesk_si.sock")), "the crash leaves its socket behind");

    const next = launch(dir);
    await next.ready();
    assert.deepEqual(next.matching("[singleton] 已获取进程锁").length, 1);

    const third = launch(dir);
    assert.deepEqual(await ended(third), { code: 0, signal: null });
    assert.equal(third.matching("[singleton] 已通知已有实例聚焦").length, 1);
    await next.waitForLines("[single-instance] 已有实例，聚焦长条");
    await next.stop();
  });
});
