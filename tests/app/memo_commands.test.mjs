// Memos, countdowns, goals and reviews end to end: each call goes from the page through the real
// bridge and native commands to stateful fake cloud functions on 127.0.0.1 and back.
import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { memoCloudState, memoFunctions } from "./cloud_memo.mjs";
import { startFakeCloud } from "./fake_cloud.mjs";
import { appFixture } from "./fixture.mjs";

const UID = "user-ada";

describe("memo, countdown and goal commands through the bridge", () => {
  const app = appFixture();
  let cloud;
  let bar;
  let offline = false;
  const state = memoCloudState({ memos: [{ uid: "user-bob", content: "别人的备忘", intentType: "note" }] });

  app.setUp(async () => {
    await app.display();
    cloud = await app.fake(startFakeCloud({ functions: memoFunctions({ state, unavailable: () => offline }) }));
    bar = app.bar({ env: { ...cloud.env } });
    await bar.ready();
  });

  /** Calls `cmd` and answers its value; fails the test with the error when it failed. */
  async function value(cmd, args) {
    const envelope = await bar.call(cmd, args);
    assert.equal(envelope.ok, true, `${cmd} failed: ${envelope.error}`);
    return envelope.value;
  }

  test("a memo is created, listed, updated and deleted", async () => {
    const content = ' 买"牛奶" 🥛 ';
    const created = await value("create_memo", { uid: UID, content, intentType: "todo", dueDate: "2026-03-01", goalId: null });
    assert.deepEqual(cloud.calls("createMemo"), [{ uid: UID, content, intentType: "todo", dueDate: "2026-03-01" }]);
    assert.equal(created.deduped, false);
    const memo = created.memo;
    assert.deepEqual(Object.keys(memo), [
      "id", "uid", "content", "isTodo", "isDone", "intentType", "intentTags",
      "aiProcessedAt", "dueDate", "goalId", "createdAt", "updatedAt",
    ]);
    assert.deepEqual(memo, state.memos.find((m) => m.id === memo.id));
    assert.equal(memo.content, content);

    const again = await value("create_memo", { uid: UID, content, intentType: "todo" });
    assert.deepEqual(again, { memo, deduped: true });

    const listed = await value("get_memos", { uid: UID, offset: -3, kind: " TODO " });
    assert.deepEqual(cloud.calls("getMemos").at(-1), { uid: UID, offset: 0, kind: "todo" });
    assert.deepEqual(listed, { items: [memo], hasMore: false });
    assert.deepEqual(await value("get_memos", { uid: UID, kind: "note" }), { items: [], hasMore: false });

    const updated = await value("update_memo", { id: memo.id, uid: UID, isDone: true, dueDate: "" });
    assert.deepEqual(cloud.calls("updateMemo"), [{ id: memo.id, uid: UID, isDone: true, dueDate: "" }]);
    assert.deepEqual(updated.memo, { ...memo, isDone: true, dueDate: null, updatedAt: updated.memo.updatedAt });
    assert.notEqual(updated.memo.updatedAt, memo.updatedAt);

    assert.deepEqual(await value("delete_memo", { id: memo.id, uid: UID }), { ok: true });
    assert.deepEqual(cloud.calls("deleteMemo"), [{ id: memo.id, uid: UID }]);
    assert.deepEqual(await value("get_memos", { uid: UID }), { items: [], hasMore: false });
    // Another user's memo is still there.
    assert.equal(state.memos.length, 1);

    const gone = await bar.call("update_memo", { id: memo.id, uid: UID, content: "x" });
    assert.deepEqual(gone, { ok: false, error: "[NOT_FOUND] 备忘不存在" });
    assert.deepEqual(cloud.problems, []);
  });

  test("a countdown is created, listed, updated and deleted; its keys come sorted", async () => {
    const rule = { weekdays: [1, 3], anchor: { month: 2, day: 29 } };
    const { item } = await value("manage_countdowns", {
      action: "Create",
      uid: UID,
      title: "交房租",
      targetDate: "2026-02-01",
      category: "bill",
      recurrence: "monthly",
      rule,
      notes: null,
    });
    assert.deepEqual(cloud.calls("manageCountdowns"), [
      { action: "create", uid: UID, title: "交房租", targetDate: "2026-02-01", category: "bill", recurrence: "monthly", rule },
    ]);
    assert.deepEqual(Object.keys(item), [
      "category", "createdAt", "id", "notes", "recurrence", "rule", "targetDate", "title", "uid", "updatedAt",
    ]);
    assert.deepEqual(Object.keys(item.rule), ["anchor", "weekdays"]);
    assert.deepEqual(item, { ...state.countdowns[0] });

    assert.deepEqual(await value("manage_countdowns", { action: " list ", uid: UID }), { items: [item] });

    const updated = await value("manage_countdowns", { action: "update", uid: UID, id: item.id, notes: "提前一天", rule: null });
    assert.deepEqual(cloud.calls("manageCountdowns").at(-1), { action: "update", uid: UID, id: item.id, notes: "提前一天" });
    assert.deepEqual(updated.item, { ...item, notes: "提前一天", updatedAt: updated.item.updatedAt });

    assert.deepEqual(await value("manage_countdowns", { action: "DELETE", uid: UID, id: item.id }), { ok: true });
    assert.deepEqual(await value("manage_countdowns", { action: "list", uid: UID }), { items: [] });
    assert.deepEqual(cloud.problems, []);
  });

  test("a goal is created, listed, expanded, updated and deleted; a review follows it", async () => {
    const { item: goal } = await value("manage_goals", {
      action: "create",
      uid: UID,
      title: "读 十本书",
      periodType: "month",
      deadline: null,
      keyResults: [{ title: "读完", target: "10", metric: "本" }],
      sortOrder: 0,
    });
    assert.deepEqual(cloud.calls("manageGoals"), [
      { action: "create", uid: UID, title: "读 十本书", periodType: "month", keyResults: [{ title: "读完", target: "10", metric: "本" }], sortOrder: 0 },
    ]);
    // Each key result comes back with all four members.
    assert.deepEqual(goal.keyResults, [{ title: "读完", metric: "本", target: "10", current: null }]);
    assert.equal(goal.deadline, null);

    assert.deepEqual(await value("manage_goals", { action: "List", uid: UID }), { items: [goal] });

    const { item: expanded } = await value("manage_goals", { action: "Expand_Concepts", uid: UID, id: goal.id });
    assert.equal(cloud.calls("manageGoals").at(-1).action, "expand_concepts");
    assert.deepEqual(expanded.matchConcepts, ["读", "十本书"]);
    assert.equal(expanded.conceptsSource, "fake");

    const { item: updated } = await value("manage_goals", { action: "update", uid: UID, id: goal.id, status: "done", sortOrder: -5 });
    assert.deepEqual(cloud.calls("manageGoals").at(-1), { action: "update", uid: UID, id: goal.id, status: "done", sortOrder: -5 });
    assert.deepEqual([updated.status, updated.sortOrder, updated.matchConcepts], ["done", -5, ["读", "十本书"]]);

    const { item: review } = await value("manage_reviews", {
      action: "create",
      uid: UID,
      periodType: "week",
      periodStart: "2026-01-05",
      periodEnd: "2026-01-11",
      content: "",
      goalId: goal.id,
      status: "draft",
    });
    assert.deepEqual(await value("manage_reviews", { action: "list", uid: UID, goalId: goal.id }), { items: [review] });
    const { item: reviewed } = await value("manage_reviews", { action: "update", uid: UID, id: review.id, aiContent: "不错" });
    assert.deepEqual([reviewed.aiContent, reviewed.aiPromptVersion], ["不错", null]);

    assert.deepEqual(await value("manage_goals", { action: "delete", uid: UID, id: goal.id }), { ok: true });
    assert.deepEqual(await value("manage_goals", { action: "list", uid: UID }), { items: [] });
    assert.deepEqual(cloud.problems, []);
  });

  test("an unknown action answers its Chinese text without a request", async () => {
    const before = cloud.requests.length;
    assert.deepEqual(await bar.call("manage_countdowns", { action: " Remove ", uid: UID }), {
      ok: false,
      error: "未知提醒事件操作：remove",
    });
    assert.deepEqual(await bar.call("manage_goals", { action: "Archive", uid: UID }), { ok: false, error: "未知 action：archive" });
    assert.deepEqual(await bar.call("manage_reviews", { action: "expandConcepts", uid: UID }), {
      ok: false,
      error: "未知 action：expandconcepts",
    });
    assert.equal(cloud.requests.length, before);
  });

  test("an unavailable cloud gives the HTTP error text and changes nothing", async () => {
    offline = true;
    try {
      const failed = await bar.call("create_memo", { uid: UID, content: "离线", intentType: "note" });
      assert.deepEqual(failed, {
        ok: false,
        error: '云函数 HTTP 错误 (createMemo): status=503 Service Unavailable, body={"ok":false,"code":"UNAVAILABLE","error":"服务暂不可用"}',
      });
    } finally {
      offline = false;
    }
    assert.equal(state.memos.some((m) => m.content === "离线"), false);
    assert.deepEqual(cloud.problems, []);
  });
});
