// The whole-app tests' own way into the bar, its signal and command file, while the script
// engine's garbage collector runs without pause (JSC_collectContinuously): the collector stops
// the bar's threads with a signal of its own, which the hook must leave to it, or the bar's main
// thread waits for ever and the window never shows.
import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { appFixture } from "./fixture.mjs";

describe("the test hook beside the garbage collector", () => {
  const app = appFixture();

  app.setUp(async () => {
    await app.display();
  });

  test("the bar shows and answers one request after another while garbage is collected all the time", async () => {
    const bar = app.bar({ env: { JSC_collectContinuously: "1" } });
    await bar.ready();
    for (let i = 0; i < 20; i++) assert.deepEqual(await bar.call("settings_ping"), { ok: true, value: "pong" });
    assert.equal(bar.ended, null);
  });
});
