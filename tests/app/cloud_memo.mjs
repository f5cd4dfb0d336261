// Stateful fakes of the cloud functions behind memos, countdowns, goals and reviews, for the
// whole-app tests. Each handler demands exactly the members its caller may send for the call
// (nothing unknown, nothing null, every required one of its kind), keeps the records per user
// and answers them as the cloud would.
//
//   const state = memoCloudState({ memos: [{ uid: "user-ada", content: "买牛奶", intentType: "todo" }] });
//   let offline = false;
//   const cloud = await startFakeCloud({ functions: memoFunctions({ state, unavailable: () => offline }) });
//   ... state.memos holds what the cloud keeps; offline = true answers 503 from then on.
import { CloudReply } from "./fake_cloud.mjs";
import { demand } from "./fake_http.mjs";

const FIRST_TIME = Date.UTC(2026, 0, 1, 8, 0, 0);

/** The kinds a member may have; every member is refused when null. */
const KINDS = {
  text: (v) => typeof v === "string",
  uid: (v) => typeof v === "string" && v !== "",
  bool: (v) => typeof v === "boolean",
  offset: (v) => Number.isInteger(v) && v >= 0,
  int32: (v) => Number.isInteger(v) && v >= -2147483648 && v <= 2147483647,
  texts: (v) => Array.isArray(v) && v.every((t) => typeof t === "string"),
  memoKind: (v) => v === "todo" || v === "note",
  any: (v) => v !== undefined,
};

/**
 * Demands that `payload` has every member of `required` and only members of `required` and
 * `optional`, each of its kind ({member: kind name}).
 */
function demandMembers(name, payload, required, optional = {}) {
  demand(payload && typeof payload === "object" && !Array.isArray(payload), `${name}: payload ${JSON.stringify(payload)}`);
  const kinds = { ...required, ...optional };
  for (const key of Object.keys(required)) demand(Object.hasOwn(payload, key), `${name}: no ${key} in ${JSON.stringify(payload)}`);
  for (const [key, value] of Object.entries(payload)) {
    demand(Object.hasOwn(kinds, key), `${name}: unexpected member ${key} in ${JSON.stringify(payload)}`);
    demand(value !== null, `${name}: ${key} sent as null`);
    demand(KINDS[kinds[key]](value), `${name}: ${key} is not ${kinds[key]}: ${JSON.stringify(value)}`);
  }
}

/** Demands the members that the action of a "manage…" function allows, from {action: [required, optional]}. */
function demandAction(name, payload, actions) {
  demand(payload && Object.hasOwn(actions, payload.action), `${name}: action ${JSON.stringify(payload?.action)}`);
  const [required, optional] = actions[payload.action];
  demandMembers(name, payload, { action: "text", uid: "uid", ...required }, optional);
}

const notFound = (what) => new CloudReply(200, { ok: false, code: "NOT_FOUND", error: `${what}不存在` });
const copy = (record) => structuredClone(record);

/** Applies the given members of `changes` to `record` (every member named in `keys`). */
function apply(record, changes, keys) {
  for (const key of keys) if (Object.hasOwn(changes, key)) record[key] = changes[key];
}

/**
 * The records the fake cloud holds, started from partial records: members not given take what the
 * cloud would have filled in (ids and times included). Its lists are live: tests read them.
 */
export function memoCloudState({ memos = [], countdowns = [], goals = [], reviews = [] } = {}) {
  const state = {
    memos: [],
    countdowns: [],
    goals: [],
    reviews: [],
    ticks: 0,
    /** A fresh id with `prefix`. */
    nextId(prefix) {
      this.ticks += 1;
      return `${prefix}-${this.ticks}`;
    },
    /** A later time at every call, ISO 8601. */
    now() {
      this.ticks += 1;
      return new Date(FIRST_TIME + this.ticks * 1000).toISOString();
    },
  };
  for (const m of memos) state.memos.push(newMemo(state, m));
  for (const c of countdowns) state.countdowns.push(newCountdown(state, c));
  for (const g of goals) state.goals.push(newGoal(state, g));
  for (const r of reviews) state.reviews.push(newReview(state, r));
  return state;
}

function stamped(state, prefix, record) {
  const createdAt = record.createdAt ?? state.now();
  return { id: record.id ?? state.nextId(prefix), createdAt, updatedAt: record.updatedAt ?? createdAt };
}

function newMemo(state, m) {
  const intentType = m.intentType ?? "note";
  const { id, createdAt, updatedAt } = stamped(state, "memo", m);
  return {
    id,
    uid: m.uid,
    content: m.content ?? "",
    isTodo: m.isTodo ?? intentType === "todo",
    isDone: m.isDone ?? false,
    intentType,
    intentTags: m.intentTags ?? [],
    aiProcessedAt: m.aiProcessedAt ?? null,
    dueDate: m.dueDate || null,
    goalId: m.goalId || null,
    createdAt,
    updatedAt,
  };
}

function newCountdown(state, c) {
  const { id, createdAt, updatedAt } = stamped(state, "countdown", c);
  return {
    id,
    uid: c.uid,
    title: c.title ?? "",
    targetDate: c.targetDate ?? "2026-12-31",
    category: c.category ?? "custom",
    recurrence: c.recurrence ?? "once",
    rule: c.rule ?? null,
    notes: c.notes ?? "",
    createdAt,
    updatedAt,
  };
}

function newGoal(state, g) {
  const { id, createdAt, updatedAt } = stamped(state, "goal", g);
  return {
    id,
    uid: g.uid,
    title: g.title ?? "",
    keyResults: g.keyResults ?? [],
    periodType: g.periodType ?? "month",
    deadline: g.deadline ?? null,
    status: g.status ?? "active",
    sortOrder: g.sortOrder ?? 0,
    matchConcepts: g.matchConcepts ?? [],
    conceptsHash: g.conceptsHash ?? null,
    conceptsAt: g.conceptsAt ?? null,
    conceptsSource: g.conceptsSource ?? null,
    createdAt,
    updatedAt,
  };
}

function newReview(state, r) {
  const { id, createdAt, updatedAt } = stamped(state, "review", r);
  return {
    id,
    uid: r.uid,
    goalId: r.goalId ?? null,
    periodType: r.periodType ?? "week",
    periodStart: r.periodStart ?? "2026-01-05",
    periodEnd: r.periodEnd ?? "2026-01-11",
    content: r.content ?? "",
    aiContent: r.aiContent ?? null,
    aiPromptVersion: r.aiPromptVersion ?? null,
    status: r.status ?? "draft",
    createdAt,
    updatedAt,
  };
}

const byCreatedDesc = (a, b) => (a.createdAt < b.createdAt ? 1 : a.createdAt > b.createdAt ? -1 : 0);

/**
 * The handlers of getMemos, createMemo, updateMemo, deleteMemo, manageCountdowns, manageGoals and
 * manageReviews for `startFakeCloud({ functions })`. Options: `state` (memoCloudState()) holds the
 * records; `unavailable`, true or a function (name, payload) => boolean, answers 503 after the
 * payload's checks and changes nothing; `pageSize` is the length of one page of getMemos.
 */
export function memoFunctions({ state = memoCloudState(), unavailable = false, pageSize = 20 } = {}) {
  const down = typeof unavailable === "function" ? unavailable : () => unavailable;
  const guarded = (name, check, act) => (payload) => {
    check(payload);
    if (down(name, payload)) return new CloudReply(503, { ok: false, code: "UNAVAILABLE", error: "服务暂不可用" });
    return act(payload);
  };
  const owned = (list, uid, id) => list.find((r) => r.uid === uid && r.id === id);
  const remove = (list, uid, id) => {
    const at = list.findIndex((r) => r.uid === uid && r.id === id);
    if (at >= 0) list.splice(at, 1);
  };
  const touch = (record) => {
    record.updatedAt = state.now();
    return { item: copy(record) };
  };

  return {
    getMemos: guarded(
      "getMemos",
      (p) => demandMembers("getMemos", p, { uid: "uid", offset: "offset" }, { kind: "memoKind" }),
      ({ uid, offset, kind }) => {
        const mine = state.memos
          .filter((m) => m.uid === uid && (!kind || m.isTodo === (kind === "todo")))
          .sort(byCreatedDesc);
        return { items: mine.slice(offset, offset + pageSize).map(copy), hasMore: offset + pageSize < mine.length };
      },
    ),
    createMemo: guarded(
      "createMemo",
      (p) =>
        demandMembers("createMemo", p, { uid: "uid", content: "text", intentType: "memoKind" }, { dueDate: "text", goalId: "text" }),
      (p) => {
        // The same open memo written twice is kept once.
        const same = state.memos.find(
          (m) => m.uid === p.uid && m.content === p.content && m.intentType === p.intentType && !m.isDone,
        );
        if (same) return { memo: copy(same), deduped: true };
        const memo = newMemo(state, { uid: p.uid, content: p.content, intentType: p.intentType, dueDate: p.dueDate, goalId: p.goalId });
        state.memos.push(memo);
        return { memo: copy(memo), deduped: false };
      },
    ),
    updateMemo: guarded(
      "updateMemo",
      (p) =>
        demandMembers("updateMemo", p, { id: "text", uid: "uid" }, { content: "text", isDone: "bool", dueDate: "text", goalId: "text" }),
      (p) => {
        const memo = owned(state.memos, p.uid, p.id);
        if (!memo) return notFound("备忘");
        apply(memo, p, ["content", "isDone"]);
        // An empty due date or goal id clears it.
        for (const key of ["dueDate", "goalId"]) if (Object.hasOwn(p, key)) memo[key] = p[key] || null;
        memo.updatedAt = state.now();
        return { memo: copy(memo), deduped: false };
      },
    ),
    deleteMemo: guarded(
      "deleteMemo",
      (p) => demandMembers("deleteMemo", p, { id: "text", uid: "uid" }),
      // Deleting what is gone already succeeds: a replayed delete must not fail.
      (p) => (remove(state.memos, p.uid, p.id), {}),
    ),
    manageCountdowns: guarded(
      "manageCountdowns",
      (p) => {
        const fields = { recurrence: "text", rule: "any", notes: "text" };
        demandAction("manageCountdowns", p, {
          list: [{}],
          create: [{ title: "text", targetDate: "text", category: "text" }, fields],
          update: [{ id: "text" }, { title: "text", targetDate: "text", category: "text", ...fields }],
          delete: [{ id: "text" }],
        });
      },
      (p) => {
        const { action, uid } = p;
        if (action === "list") {
          const mine = state.countdowns.filter((c) => c.uid === uid);
          return { items: mine.sort((a, b) => a.targetDate.localeCompare(b.targetDate)).map(copy) };
        }
        if (action === "create") {
          const countdown = newCountdown(state, p);
          state.countdowns.push(countdown);
          return { item: copy(countdown) };
        }
        if (action === "delete") return (remove(state.countdowns, uid, p.id), {});
        const countdown = owned(state.countdowns, uid, p.id);
        if (!countdown) return notFound("提醒事件");
        apply(countdown, p, ["title", "targetDate", "category", "recurrence", "rule", "notes"]);
        return touch(countdown);
      },
    ),
    manageGoals: guarded(
      "manageGoals",
      (p) => {
        const changes = { title: "text", periodType: "text", deadline: "text", status: "text", keyResults: "any", sortOrder: "int32", matchConcepts: "texts" };
        demandAction("manageGoals", p, {
          list: [{}],
          create: [{ title: "text", periodType: "text", keyResults: "any", sortOrder: "int32" }, { deadline: "text" }],
          update: [{ id: "text" }, changes],
          delete: [{ id: "text" }],
          expandconcepts: [{ id: "text" }],
          expand_concepts: [{ id: "text" }],
        });
      },
      (p) => {
        const { action, uid } = p;
        if (action === "list") {
          const mine = state.goals.filter((g) => g.uid === uid);
          return { items: mine.sort((a, b) => a.sortOrder - b.sortOrder || -byCreatedDesc(a, b)).map(copy) };
        }
        if (action === "create") {
          const goal = newGoal(state, p);
          state.goals.push(goal);
          return { item: copy(goal) };
        }
        if (action === "delete") return (remove(state.goals, uid, p.id), {});
        const goal = owned(state.goals, uid, p.id);
        if (!goal) return notFound("目标");
        if (action === "update") {
          apply(goal, p, ["title", "periodType", "deadline", "status", "keyResults", "sortOrder", "matchConcepts"]);
          return touch(goal);
        }
        // The concept expansion: the title's words stand in for what a language model would find.
        goal.matchConcepts = goal.title.split(/\s+/).filter(Boolean);
        goal.conceptsHash = `hash-${goal.matchConcepts.join("|")}`;
        goal.conceptsAt = state.now();
        goal.conceptsSource = "fake";
        return touch(goal);
      },
    ),
    manageReviews: guarded(
      "manageReviews",
      (p) => {
        demandAction("manageReviews", p, {
          list: [{}, { periodType: "text", goalId: "text" }],
          create: [{ periodType: "text", periodStart: "text", periodEnd: "text", content: "text", status: "text" }, { goalId: "text" }],
          update: [{ id: "text" }, { content: "text", status: "text", goalId: "text", aiContent: "text" }],
          delete: [{ id: "text" }],
        });
      },
      (p) => {
        const { action, uid } = p;
        if (action === "list") {
          const mine = state.reviews.filter(
            (r) => r.uid === uid && (!p.periodType || r.periodType === p.periodType) && (!p.goalId || r.goalId === p.goalId),
          );
          return { items: mine.sort(byCreatedDesc).map(copy) };
        }
        if (action === "create") {
          const review = newReview(state, p);
          state.reviews.push(review);
          return { item: copy(review) };
        }
        if (action === "delete") return (remove(state.reviews, uid, p.id), {});
        const review = owned(state.reviews, uid, p.id);
        if (!review) return notFound("复盘");
        apply(review, p, ["content", "status", "goalId", "aiContent"]);
        return touch(review);
      },
    ),
  };
}
