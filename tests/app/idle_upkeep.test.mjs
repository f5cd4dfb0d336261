// What the bar keeps running while it rests: the real executable under Xvfb.
import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { readFileSync, readdirSync } from "node:fs";
import { appFixture } from "./fixture.mjs";

/** The names of every thread of a process and of its descendants, as "process:thread". */
function threadNames(pid) {
  const children = execFileSync("ps", ["-e", "-o", "pid=,ppid="], { encoding: "utf8" })
    .trim()
    .split("\n")
    .map((line) => line.trim().split(/\s+/).map(Number));
  const tree = [pid];
  for (let i = 0; i < tree.length; i++) tree.push(...children.filter(([, parent]) => parent === tree[i]).map(([p]) => p));
  const read = (file) => {
    try {
      return readFileSync(file, "utf8").trim();
    } catch {
      return "";  // the thread or process has just ended
    }
  };
  const names = [];
  for (const p of tree) {
    let tasks = [];
    try {
      tasks = readdirSync(`/proc/${p}/task`);
    } catch {
      continue;
    }
    for (const t of tasks) names.push(`${read(`/proc/${p}/comm`)}:${read(`/proc/${p}/task/${t}/comm`)}`);
  }
  return names;
}

describe("the bar at rest", () => {
  const app = appFixture();

  app.setUp(async () => {
    await app.display();
  });

  test("runs no system memory monitor: nothing polls /proc/meminfo every few seconds", async () => {
    const bar = app.bar();
    await bar.ready();
    const names = threadNames(bar.pid);
    assert.ok(names.some((n) => n.startsWith("WebKitWebProces")), `the web process runs: ${names.join(", ")}`);
    assert.deepEqual(names.filter((n) => /PressureMonitor/.test(n)), []);
  });
});
