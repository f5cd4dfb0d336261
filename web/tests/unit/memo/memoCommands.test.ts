import {
  addCountdown,
  addMemo,
  editCountdown,
  editMemo,
  loadCountdowns,
  loadMemos,
  removeCountdown,
  removeMemo,
} from "@/memo/memoCommands";
import { installFakeBridge, removeFakeBridge, resetStores, testUser, type FakeBridge } from "../fakeBridge";

describe("memo and countdown wrappers", () => {
  let bridge: FakeBridge;
  beforeEach(() => {
    resetStores(testUser);
    bridge = installFakeBridge();
  });
  afterEach(removeFakeBridge);

  it.each<[string, () => Promise<unknown>, string, Record<string, unknown>]>([
    ["loadMemos signed-in, defaults", () => loadMemos(), "get_memos", { uid: "u-1", offset: 0, kind: null }],
    ["loadMemos offset 7.9", () => loadMemos("u-2", 7.9, "todo"), "get_memos", { uid: "u-2", offset: 7, kind: "todo" }],
    ["loadMemos offset -3", () => loadMemos(undefined, -3, "note"), "get_memos", { uid: "u-1", offset: 0, kind: "note" }],
    ["loadMemos offset -0.5", () => loadMemos(null, -0.5), "get_memos", { uid: "u-1", offset: 0, kind: null }],
    ["loadMemos offset null", () => loadMemos("u-1", null), "get_memos", { uid: "u-1", offset: 0, kind: null }],
    ["loadMemos offset NaN", () => loadMemos("u-1", Number.NaN), "get_memos", { uid: "u-1", offset: 0, kind: null }],
    ["loadMemos offset 120", () => loadMemos("u-1", 120, "todo"), "get_memos", { uid: "u-1", offset: 120, kind: "todo" }],
    [
      "addMemo defaults",
      () => addMemo({ content: "买牛奶" }),
      "create_memo",
      { uid: "u-1", content: "买牛奶", intentType: "note", dueDate: null, goalId: null },
    ],
    [
      "addMemo nulls take the defaults",
      () => addMemo({ uid: null, content: "", intentType: null, dueDate: null, goalId: null }),
      "create_memo",
      { uid: "u-1", content: "", intentType: "note", dueDate: null, goalId: null },
    ],
    [
      "addMemo all given",
      () => addMemo({ uid: "u-2", content: " x ", intentType: "todo", dueDate: "2026-12-13", goalId: "g1" }),
      "create_memo",
      { uid: "u-2", content: " x ", intentType: "todo", dueDate: "2026-12-13", goalId: "g1" },
    ],
    ["editMemo only id", () => editMemo({ id: "m1" }), "update_memo", { id: "m1", uid: "u-1" }],
    [
      "editMemo given null and false pass",
      () => editMemo({ id: "m1", isDone: false, dueDate: null, goalId: "", content: undefined }),
      "update_memo",
      { id: "m1", uid: "u-1", isDone: false, dueDate: null, goalId: "" },
    ],
    ["removeMemo", () => removeMemo("m1"), "delete_memo", { id: "m1", uid: "u-1" }],
    ["removeMemo other uid", () => removeMemo("m1", "u-3"), "delete_memo", { id: "m1", uid: "u-3" }],
    ["loadCountdowns", () => loadCountdowns(), "manage_countdowns", { action: "list", uid: "u-1" }],
    [
      "addCountdown defaults",
      () => addCountdown({ title: "考试", targetDate: "2027-01-05", category: "exam" }),
      "manage_countdowns",
      {
        action: "create",
        uid: "u-1",
        title: "考试",
        targetDate: "2027-01-05",
        category: "exam",
        recurrence: "once",
        rule: {},
        notes: "",
      },
    ],
    [
      "addCountdown nulls take the defaults, given values pass",
      () =>
        addCountdown({ title: "", targetDate: "", category: "birthday", recurrence: null, rule: null, notes: null }),
      "manage_countdowns",
      { action: "create", uid: "u-1", title: "", targetDate: "", category: "birthday", recurrence: "once", rule: {}, notes: "" },
    ],
    [
      "addCountdown given rule and recurrence",
      () =>
        addCountdown({ title: "t", targetDate: "d", category: "c", recurrence: "yearly", rule: { lunar: true }, notes: "n" }),
      "manage_countdowns",
      { action: "create", uid: "u-1", title: "t", targetDate: "d", category: "c", recurrence: "yearly", rule: { lunar: true }, notes: "n" },
    ],
    ["editCountdown only id", () => editCountdown({ id: "c1" }), "manage_countdowns", { action: "update", uid: "u-1", id: "c1" }],
    [
      "editCountdown given members, null kept",
      () => editCountdown({ id: "c1", title: "t", rule: null, notes: "", category: undefined, recurrence: "weekly" }),
      "manage_countdowns",
      { action: "update", uid: "u-1", id: "c1", title: "t", recurrence: "weekly", rule: null, notes: "" },
    ],
    ["removeCountdown", () => removeCountdown("c1"), "manage_countdowns", { action: "delete", uid: "u-1", id: "c1" }],
  ])("%s sends exactly its arguments", async (_case, call, cmd, args) => {
    await call();
    expect(bridge.calls).toEqual([{ cmd, args }]);
  });

  it("passes the answer through and a failed command's plain string unchanged", async () => {
    const answer = { items: [], hasMore: true };
    bridge.on("get_memos", answer);
    await expect(loadMemos()).resolves.toEqual(answer);
    bridge.fail("create_memo", "[RATE_LIMIT] 慢一点");
    await expect(addMemo({ content: "x" })).rejects.toBe("[RATE_LIMIT] 慢一点");
  });

  describe("signed out", () => {
    beforeEach(() => resetStores(null));

    it.each<[string, () => Promise<unknown>, unknown]>([
      ["loadMemos", () => loadMemos(), { items: [], hasMore: false }],
      ["loadMemos with an empty uid", () => loadMemos("", 3, "todo"), { items: [], hasMore: false }],
      ["loadCountdowns", () => loadCountdowns(), { items: [] }],
      ["loadCountdowns with null", () => loadCountdowns(null), { items: [] }],
    ])("%s answers empty without a command", async (_case, call, empty) => {
      await expect(call()).resolves.toEqual(empty);
      expect(bridge.calls).toEqual([]);
    });

    it.each<[string, () => Promise<unknown>]>([
      ["addMemo", () => addMemo({ content: "x" })],
      ["editMemo", () => editMemo({ id: "m1", isDone: true })],
      ["removeMemo", () => removeMemo("m1")],
      ["addCountdown", () => addCountdown({ title: "t", targetDate: "d", category: "c" })],
      ["editCountdown", () => editCountdown({ id: "c1" })],
      ["removeCountdown", () => removeCountdown("c1", null)],
    ])("%s rejects with the Error 请先登录 and invokes nothing", async (_case, call) => {
      const failure = await call().then(
        () => null,
        (error: unknown) => error,
      );
      expect(failure).toBeInstanceOf(Error);
      expect((failure as Error).message).toBe("请先登录");
      expect(bridge.calls).toEqual([]);
    });

    it("a given uid still works", async () => {
      await removeMemo("m1", "u-7");
      expect(bridge.calls).toEqual([{ cmd: "delete_memo", args: { id: "m1", uid: "u-7" } }]);
    });
  });
});
