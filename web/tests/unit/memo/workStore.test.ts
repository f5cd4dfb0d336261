import { workStore, type WorkOp } from "@/memo";
import { mergeServerItems } from "@/memo/work/merge";
import { outboxStorageKey, readOutbox, readRejected, workStorageKey } from "@/memo/work/workStorage";
import { installFakeBridge, removeFakeBridge, resetStores, testUser, type FakeBridge } from "../fakeBridge";
import { memoOf } from "./memoFixtures";
import { memoCloud, resetWork, sent, settle, store, stored, UID } from "./workFixture";

const OFFLINE = "云函数请求失败 (createMemo): connection refused";
const todoKey = workStorageKey(UID, "memos.todo");
const noteKey = workStorageKey(UID, "memos.note");

const opOf = (fields: Partial<WorkOp> & Pick<WorkOp, "entity" | "op" | "recordId">): WorkOp => ({
  id: `tmp_op_${fields.recordId}_${fields.op}`,
  createdAt: "2026-11-01T08:00:00.000Z",
  uid: UID,
  payload: {},
  ...fields,
});

const createTodo = (content = "买牛奶", dueDate: string | null = null) =>
  store().enqueueCreateMemo({ uid: UID, content, kind: "todo", dueDate, goalId: null });

describe("work store", () => {
  let bridge: FakeBridge;
  let cloud: ReturnType<typeof memoCloud>;
  let warn: ReturnType<typeof vi.spyOn>;
  beforeEach(() => {
    resetStores(testUser);
    resetWork();
    bridge = installFakeBridge();
    cloud = memoCloud(bridge);
    warn = vi.spyOn(console, "warn").mockImplementation(() => {});
    store().hydrate(UID);
  });
  afterEach(() => {
    removeFakeBridge();
    vi.restoreAllMocks();
  });

  describe("queued changes", () => {
    it("shows a new to-do at once, sends it, and gives it the cloud's id in the list, the queue and storage", async () => {
      const memo = createTodo("买牛奶", "2026-12-13");
      expect(memo).toMatchObject({ uid: UID, content: "买牛奶", isTodo: true, isDone: false, intentType: "todo", dueDate: "2026-12-13" });
      expect(memo.id).toMatch(/^tmp_[0-9a-f-]{36}$/);
      expect(store().memosTodo).toEqual([memo]);
      expect(store().isPending(memo.id)).toBe(true);
      await settle();
      expect(sent(bridge)).toEqual([
        { cmd: "create_memo", args: { uid: UID, content: "买牛奶", intentType: "todo", dueDate: "2026-12-13", goalId: null } },
      ]);
      expect(store().memosTodo.map((m) => [m.id, m.content])).toEqual([["c-1", "买牛奶"]]);
      expect(store().isPending("c-1")).toBe(false);
      expect(readOutbox(UID)).toEqual([]);
      expect((stored(todoKey) as { items: { id: string }[] }).items.map((m) => m.id)).toEqual(["c-1"]);
    });

    it("sends nothing for a to-do created and deleted before it went out, and tombstones its temporary id", async () => {
      const memo = createTodo();
      store().enqueueDeleteMemo(UID, "todo", memo.id);
      await settle();
      expect(sent(bridge)).toEqual([]);
      expect(store().memosTodo).toEqual([]);
      expect(Object.keys(store().tombstones.memo)).toEqual([memo.id]);
      expect(readOutbox(UID)).toEqual([]);
    });

    it("holds an edit behind its offline creation and sends it with the cloud's id once the creation passes", async () => {
      bridge.fail("create_memo", OFFLINE);
      const memo = createTodo("草稿");
      store().enqueueUpdateMemo(UID, "todo", memo.id, { content: "定稿", dueDate: null });
      await settle();
      expect(new Set(sent(bridge).map((c) => c.cmd))).toEqual(new Set(["create_memo"]));
      expect(store().outbox.map((op) => [op.op, op.recordId])).toEqual([
        ["create", memo.id],
        ["update", memo.id],
      ]);
      expect(store().memosTodo[0]).toMatchObject({ id: memo.id, content: "定稿", dueDate: null });

      memoCloud(bridge);
      bridge.calls.length = 0;
      window.dispatchEvent(new Event("online"));
      await vi.waitFor(() => expect(store().outbox).toEqual([]));
      expect(sent(bridge)).toEqual([
        { cmd: "create_memo", args: { uid: UID, content: "草稿", intentType: "todo", dueDate: null, goalId: null } },
        // A cleared date reaches the cloud as the empty string.
        { cmd: "update_memo", args: { id: "c-1", uid: UID, content: "定稿", dueDate: "" } },
      ]);
    });

    it("stops at an update whose record still has a temporary id and keeps it queued", async () => {
      const head = opOf({ entity: "memo", op: "update", recordId: "tmp_lost", payload: { isDone: true } });
      const behind = opOf({ entity: "memo", op: "delete", recordId: "c-7" });
      workStore.setState({ outbox: [head, behind] });
      await settle();
      expect(sent(bridge)).toEqual([]);
      expect(store().outbox).toEqual([head, behind]);
    });

    it("sends one change at a time in queue order, also when flushes and new changes overlap", async () => {
      cloud.hold("update_memo");
      store().enqueueUpdateMemo(UID, "todo", "c-1", { isDone: true });
      store().enqueueUpdateMemo(UID, "todo", "c-2", { isDone: true });
      void store().flushOutbox();
      await vi.waitFor(() => expect(sent(bridge)).toHaveLength(1));
      store().enqueueDeleteMemo(UID, "todo", "c-3");
      void store().flushOutbox();
      cloud.held("update_memo").resolve();
      await settle();
      expect(sent(bridge).map((c) => [c.cmd, c.args.id])).toEqual([
        ["update_memo", "c-1"],
        ["update_memo", "c-2"],
        ["delete_memo", "c-3"],
      ]);
    });

    it.each([
      ["云函数 HTTP 错误 (updateMemo): status=503, body=down", false],
      ["[NEED_LOGIN] 请先登录", false],
      ["[RATE_LIMIT] 操作太频繁", false],
      ["[UNKNOWN] 云函数返回失败", false],
      ["[BAD_INPUT] 内容太长", true],
      ["[NOT_FOUND] 没有这条记录", true],
    ])("a change failing with %j is set aside: %s", async (error, setAside) => {
      bridge.on("update_memo", (args: Record<string, unknown>) => {
        if (args.id === "c-1") throw error;
        return { memo: memoOf({ id: String(args.id) }), deduped: false };
      });
      store().enqueueUpdateMemo(UID, "todo", "c-1", { content: "x" });
      store().enqueueUpdateMemo(UID, "todo", "c-2", { content: "y" });
      await settle();
      const ids = sent(bridge).map((c) => c.args.id);
      if (setAside) {
        expect(new Set(ids)).toEqual(new Set(["c-1", "c-2"]));
        expect(store().outbox).toEqual([]);
        expect(readRejected(UID)).toEqual([
          expect.objectContaining({ entity: "memo", op: "update", recordId: "c-1", error, payload: { content: "x", kind: "todo" } }),
        ]);
        expect(warn).toHaveBeenCalledTimes(1);
        expect(String(warn.mock.calls[0][0])).toMatch(/^\[workStore\] /);
      } else {
        expect(new Set(ids)).toEqual(new Set(["c-1"]));
        expect(store().outbox.map((op) => op.recordId)).toEqual(["c-1", "c-2"]);
        expect(readRejected(UID)).toEqual([]);
        expect(warn).not.toHaveBeenCalled();
      }
    });

    it("sets a refused creation aside with its record's later changes, also those queued afterwards", async () => {
      bridge.fail("create_memo", "[BAD_INPUT] 内容不合规");
      const memo = createTodo("坏内容");
      store().enqueueUpdateMemo(UID, "todo", memo.id, { isDone: true });
      store().enqueueUpdateMemo(UID, "todo", "c-9", { isDone: true });
      await settle();
      store().enqueueUpdateMemo(UID, "todo", memo.id, { content: "还是坏" });
      await settle();
      expect(sent(bridge).map((c) => [c.cmd, c.args.id])).toEqual([
        ["create_memo", undefined],
        ["update_memo", "c-9"],
      ]);
      expect(store().outbox).toEqual([]);
      expect(readRejected(UID).map((op) => [op.op, op.recordId])).toEqual([
        ["create", memo.id],
        ["update", memo.id],
        ["update", memo.id],
      ]);
    });

    it.each([
      ["no memo", {}],
      ["an empty id", { memo: memoOf({ id: "" }) }],
      ["a temporary id", { memo: memoOf({ id: "tmp_cloud" }) }],
    ])("sets aside a creation answered with %s", async (_case, answer) => {
      bridge.on("create_memo", { ...answer, deduped: false });
      const memo = createTodo();
      await settle();
      expect(store().outbox).toEqual([]);
      expect(store().memosTodo.map((m) => m.id)).toEqual([memo.id]);
      expect(readRejected(UID)).toEqual([
        expect.objectContaining({ op: "create", recordId: memo.id, error: "create answer without a usable id" }),
      ]);
    });

    it("deletes in the cloud a to-do deleted while its creation was in flight, and keeps it out", async () => {
      cloud.hold("create_memo");
      const memo = createTodo();
      await vi.waitFor(() => expect(sent(bridge)).toHaveLength(1));
      store().enqueueDeleteMemo(UID, "todo", memo.id);
      cloud.held("create_memo").resolve();
      await settle();
      expect(sent(bridge).map((c) => c.cmd)).toEqual(["create_memo", "delete_memo"]);
      expect(sent(bridge)[1].args).toEqual({ id: "c-1", uid: UID });
      expect(Object.keys(store().tombstones.memo).sort()).toEqual(["c-1", memo.id].sort());
      bridge.on("get_memos", { items: [memoOf({ id: "c-1" })], hasMore: false });
      await store().syncMemos(UID, "todo");
      expect(store().memosTodo).toEqual([]);
    });

    it("merges a deduplicated creation with the record that already has its id", async () => {
      workStore.setState({ memosTodo: [memoOf({ id: "c-5", content: "买牛奶" })] });
      bridge.on("create_memo", { memo: memoOf({ id: "c-5", content: "买牛奶" }), deduped: true });
      createTodo("买牛奶");
      await settle();
      expect(store().memosTodo.map((m) => m.id)).toEqual(["c-5"]);
      expect((stored(todoKey) as { items: { id: string }[] }).items.map((m) => m.id)).toEqual(["c-5"]);
    });

    it("finishes a drain for the user it began with, after a switch to another user", async () => {
      localStorage.setItem(outboxStorageKey("u-2"), JSON.stringify([opOf({ uid: "u-2", entity: "memo", op: "delete", recordId: "c-8" })]));
      cloud.hold("create_memo");
      const memo = createTodo("u-1 的待办");
      await vi.waitFor(() => expect(sent(bridge)).toHaveLength(1));
      store().hydrate("u-2");
      cloud.held("create_memo").resolve();
      await vi.waitFor(() => expect(readOutbox(UID)).toEqual([]));
      expect(sent(bridge).map((c) => c.cmd)).toEqual(["create_memo"]);
      expect((stored(todoKey) as { items: { id: string }[] }).items.map((m) => m.id)).toEqual(["c-1"]);
      expect(store()).toMatchObject({ uid: "u-2", memosTodo: [] });
      expect(store().outbox.map((op) => op.recordId)).toEqual(["c-8"]);
      await settle();
      expect(sent(bridge).map((c) => [c.cmd, c.args.uid])).toEqual([
        ["create_memo", UID],
        ["delete_memo", "u-2"],
      ]);
      store().hydrate(UID);
      expect(store().memosTodo.map((m) => m.id)).toEqual(["c-1"]);
      expect(memo.id).not.toBe("c-1");
    });
  });

  describe("what goes out for each change", () => {
    it.each<[string, WorkOp, string, Record<string, unknown>]>([
      [
        "memo create from a payload without intentType",
        opOf({ entity: "memo", op: "create", recordId: "tmp_a", payload: { content: "记", kind: "note", dueDate: null } }),
        "create_memo",
        { uid: UID, content: "记", intentType: "note", dueDate: null, goalId: null },
      ],
      [
        "memo update: only the given members, nulls cleared",
        opOf({ entity: "memo", op: "update", recordId: "c-1", payload: { isDone: false, goalId: null, kind: "todo" } }),
        "update_memo",
        { id: "c-1", uid: UID, isDone: false, goalId: "" },
      ],
      [
        "countdown create, defaults filled",
        opOf({ entity: "countdown", op: "create", recordId: "tmp_c", payload: { title: "考试", targetDate: "2027-01-05", category: "exam" } }),
        "manage_countdowns",
        { action: "create", uid: UID, title: "考试", targetDate: "2027-01-05", category: "exam", recurrence: "once", rule: {}, notes: "" },
      ],
      [
        "countdown update with its category, recurrence and rule",
        opOf({
          entity: "countdown",
          op: "update",
          recordId: "k-1",
          payload: { title: "新", category: "birthday", recurrence: "yearly", rule: { month: 3 }, color: "red" },
        }),
        "manage_countdowns",
        { action: "update", uid: UID, id: "k-1", title: "新", category: "birthday", recurrence: "yearly", rule: { month: 3 } },
      ],
      [
        "countdown delete",
        opOf({ entity: "countdown", op: "delete", recordId: "k-1" }),
        "manage_countdowns",
        { action: "delete", uid: UID, id: "k-1" },
      ],
      [
        "goal create, missing members defaulted",
        opOf({ entity: "goal", op: "create", recordId: "tmp_g", payload: { title: "跑步", periodType: "month" } }),
        "manage_goals",
        { action: "create", uid: UID, title: "跑步", periodType: "month", deadline: null, keyResults: [], sortOrder: 0 },
      ],
      [
        "goal update",
        opOf({ entity: "goal", op: "update", recordId: "g-1", payload: { status: "done", sortOrder: "3" } }),
        "manage_goals",
        { action: "update", uid: UID, id: "g-1", status: "done", sortOrder: 3 },
      ],
      [
        "review create",
        opOf({ entity: "review", op: "create", recordId: "tmp_r", payload: { periodType: "week", periodStart: "2026-11-02", periodEnd: "2026-11-08" } }),
        "manage_reviews",
        { action: "create", uid: UID, periodType: "week", periodStart: "2026-11-02", periodEnd: "2026-11-08", content: "", goalId: null, status: "draft" },
      ],
      [
        "review update keeps a null aiContent",
        opOf({ entity: "review", op: "update", recordId: "r-1", payload: { content: "好", aiContent: null } }),
        "manage_reviews",
        { action: "update", uid: UID, id: "r-1", content: "好", aiContent: null },
      ],
    ])("%s", async (_case, op, cmd, args) => {
      bridge.on(cmd, { item: { id: "x-1" }, memo: memoOf({ id: "x-1" }), ok: true });
      workStore.setState({ outbox: [op] });
      await settle();
      expect(sent(bridge)).toEqual([{ cmd, args }]);
      expect(store().outbox).toEqual([]);
    });

    it("sends nothing for a review delete or a delete of a temporary record", async () => {
      workStore.setState({
        outbox: [
          opOf({ entity: "review", op: "delete", recordId: "r-1" }),
          opOf({ entity: "goal", op: "delete", recordId: "tmp_g" }),
        ],
      });
      await settle();
      expect(sent(bridge)).toEqual([]);
      expect(store().outbox).toEqual([]);
    });
  });

  describe("reading from the cloud", () => {
    it("merges a first page: deletions and unsent changes win, pages that left are dropped", async () => {
      const local = [
        memoOf({ id: "a", content: "旧 a" }),
        memoOf({ id: "b", content: "不在新首页" }),
        memoOf({ id: "c", content: "翻页读到" }),
        memoOf({ id: "p", content: "本地改过" }),
      ];
      workStore.setState({ memosTodo: local, memoFirstPageIds: { todo: ["a", "b", "p"], note: [] } });
      store().enqueueDeleteMemo(UID, "todo", "d");
      workStore.setState({
        outbox: [opOf({ entity: "memo", op: "update", recordId: "p" })],
        memosTodo: [...store().memosTodo, createTodo("离线新建")],
      });
      const tmpId = store().memosTodo[store().memosTodo.length - 1].id;
      const later = "2026-11-05T08:00:00.000Z";
      bridge.on("get_memos", {
        items: [
          memoOf({ id: "a", content: "新 a", updatedAt: later }),
          memoOf({ id: "d", content: "已删" }),
          memoOf({ id: "p", content: "云端的 p", updatedAt: later }),
          memoOf({ id: "n", content: "新来的" }),
        ],
        hasMore: true,
      });
      await store().syncMemos(UID, "todo");
      expect(store().memosTodo.map((m) => [m.id, m.content])).toEqual([
        ["a", "新 a"],
        ["c", "翻页读到"],
        ["p", "本地改过"],
        [tmpId, "离线新建"],
        ["n", "新来的"],
      ]);
      expect(store().memoFirstPageIds.todo).toEqual(["a", "d", "p", "n"]);
      expect(stored(todoKey)).toMatchObject({ hasMore: true, firstPageIds: ["a", "d", "p", "n"] });
      expect(bridge.calls.find((c) => c.cmd === "get_memos")?.args).toEqual({ uid: UID, offset: 0, kind: "todo" });
    });

    it("appends a further page without touching the first page's ids", async () => {
      workStore.setState({ memosNote: [memoOf({ id: "a" })], memoFirstPageIds: { todo: [], note: ["a"] }, memoHasMore: { todo: false, note: true } });
      bridge.on("get_memos", { items: [memoOf({ id: "z" })], hasMore: false });
      await store().appendMemos(UID, "note", 20);
      expect(bridge.calls.at(-1)?.args).toEqual({ uid: UID, offset: 20, kind: "note" });
      expect(store().memosNote.map((m) => m.id)).toEqual(["a", "z"]);
      expect(store().memoFirstPageIds.note).toEqual(["a"]);
      expect(store().memoHasMore.note).toBe(false);
    });

    it("rejects a failed read with the command's error and changes nothing", async () => {
      workStore.setState({ memosTodo: [memoOf({ id: "a" })] });
      const before = { ...store() };
      bridge.fail("get_memos", "云函数 HTTP 错误 (getMemos): status=503, body=");
      await expect(store().syncMemos(UID, "todo")).rejects.toBe("云函数 HTTP 错误 (getMemos): status=503, body=");
      await expect(store().appendMemos(UID, "todo", 1)).rejects.toBe("云函数 HTTP 错误 (getMemos): status=503, body=");
      expect(store()).toEqual(before);
      expect(localStorage.getItem(todoKey)).toBeNull();
    });

    it("merges countdowns, keeping deleted ones out", async () => {
      store().enqueueDeleteCountdown(UID, "k-2");
      bridge.on("manage_countdowns", (args: Record<string, unknown>) =>
        args.action === "list" ? { items: [{ id: "k-1", updatedAt: "" }, { id: "k-2", updatedAt: "" }] } : { ok: true },
      );
      await store().syncCountdowns(UID);
      expect(store().countdowns.map((c) => c.id)).toEqual(["k-1"]);
    });

    it.each([
      ["equal times: the cloud wins", "2026-11-01T08:00:00Z", "2026-11-01T08:00:00Z", "cloud"],
      ["older cloud copy: the local one stays", "2026-11-02T08:00:00Z", "2026-11-01T08:00:00Z", "local"],
      ["both empty count as 0: the cloud wins", "", "", "cloud"],
      ["unparsable local time counts as 0", "soon", "2026-11-01T08:00:00Z", "cloud"],
      ["unparsable cloud time counts as 0", "2026-11-01T08:00:00Z", "later", "local"],
    ])("%s", (_case, localTime, cloudTime, winner) => {
      const merged = mergeServerItems(
        [{ id: "x", updatedAt: localTime, from: "local" }, { id: "y", updatedAt: "", from: "local" }],
        [{ id: "x", updatedAt: cloudTime, from: "cloud" }],
        new Set(),
        {},
      );
      expect(merged.map((r) => [r.id, r.from])).toEqual([
        ["x", winner],
        ["y", "local"],
      ]);
    });
  });

  describe("storage", () => {
    it.each([
      ["not JSON", "{items:"],
      ["null", "null"],
      ["items not a list", '{"items":{"a":1}}'],
      ["a list", "[]"],
    ])("reads a damaged record (%s) as nothing stored and overwrites it at the next write", (_case, raw) => {
      localStorage.setItem(workStorageKey("u-3", "memos.todo"), raw);
      localStorage.setItem(outboxStorageKey("u-3"), raw);
      expect(store().hydrate("u-3")).toEqual({ hadGoals: false, hadMemos: false, hadCountdowns: false, hadReviews: false });
      expect(store()).toMatchObject({ uid: "u-3", memosTodo: [], outbox: [] });
      bridge.fail("create_memo", OFFLINE);
      store().enqueueCreateMemo({ uid: "u-3", content: "新", kind: "todo", dueDate: null, goalId: null });
      expect(stored(workStorageKey("u-3", "memos.todo"))).toMatchObject({ items: [{ content: "新" }], hasMore: false });
      expect(readOutbox("u-3")).toEqual([expect.objectContaining({ op: "create", uid: "u-3" })]);
      expect(stored(outboxStorageKey("u-3"))).toEqual(expect.any(Array));
    });

    it("drops stored records without a string id and queued entries that are not objects; overlays the note tombstones", () => {
      localStorage.setItem(
        workStorageKey("u-3", "memos.todo"),
        JSON.stringify({ savedAt: "x", items: [memoOf({ id: "a" }), { id: 5 }, null, "b"], tombstones: { x: "t1", y: "t1" }, hasMore: "yes" }),
      );
      localStorage.setItem(workStorageKey("u-3", "memos.note"), JSON.stringify({ items: [], tombstones: { y: "t2" } }));
      localStorage.setItem(workStorageKey("u-3", "goals"), JSON.stringify({ items: [{ id: "g" }], tombstones: [] }));
      localStorage.setItem(outboxStorageKey("u-3"), JSON.stringify([3, null, opOf({ entity: "memo", op: "delete", recordId: "q" })]));
      expect(store().hydrate("u-3")).toEqual({ hadGoals: true, hadMemos: true, hadCountdowns: false, hadReviews: false });
      expect(store().memosTodo.map((m) => m.id)).toEqual(["a"]);
      expect(store().tombstones).toEqual({ memo: { x: "t1", y: "t2" }, goal: {}, countdown: {}, review: {} });
      expect(store().memoHasMore.todo).toBe(false);
      expect(store().outbox.map((op) => op.recordId)).toEqual(["q"]);
    });

    it("keeps changes in memory while storage fails, and a repeated hydrate of that user does not lose them", () => {
      vi.spyOn(Storage.prototype, "setItem").mockImplementation(() => {
        throw new DOMException("full", "QuotaExceededError");
      });
      bridge.fail("create_memo", OFFLINE);
      const memo = createTodo("存不下");
      expect(store().hydrate(UID)).toMatchObject({ hadMemos: true });
      expect(store().memosTodo).toEqual([memo]);
      expect(store().outbox.map((op) => op.recordId)).toEqual([memo.id]);
      expect(localStorage.getItem(todoKey)).toBeNull();
      expect(localStorage.getItem(noteKey)).toBeNull();
    });

    it("loads another user's own records and queue, leaving the first user's in storage", () => {
      bridge.fail("create_memo", OFFLINE);
      createTodo("一号的");
      store().hydrate("u-2");
      expect(store()).toMatchObject({ uid: "u-2", memosTodo: [], outbox: [] });
      store().hydrate(UID);
      expect(store().memosTodo.map((m) => m.content)).toEqual(["一号的"]);
      expect(store().outbox).toHaveLength(1);
    });
  });
});
