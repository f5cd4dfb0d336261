import {
  createGoal,
  createReview,
  deleteGoal,
  listGoals,
  listReviews,
  updateGoal,
  updateReview,
  type UpdateGoalInput,
} from "@/chat/goalCommands";
import { installFakeBridge, removeFakeBridge, resetStores, testUser, type FakeBridge } from "../fakeBridge";

type Case = [string, () => Promise<unknown>, string, Record<string, unknown>];

describe("goal and review wrappers", () => {
  let bridge: FakeBridge;
  beforeEach(() => {
    resetStores(testUser);
    bridge = installFakeBridge();
  });
  afterEach(removeFakeBridge);

  const sent: Case[] = [
    ["listGoals for the signed-in user", () => listGoals(), "manage_goals", { action: "list", uid: "u-1" }],
    ["listGoals for a given uid", () => listGoals("u-9"), "manage_goals", { action: "list", uid: "u-9" }],
    [
      "createGoal with only a title",
      () => createGoal({ title: "读书" }),
      "manage_goals",
      { action: "create", uid: "u-1", title: "读书", periodType: "month", deadline: null, keyResults: [], sortOrder: 0 },
    ],
    [
      "createGoal with nulls takes the defaults",
      () => createGoal({ uid: "u-9", title: "t", periodType: null, deadline: null, keyResults: null, sortOrder: null }),
      "manage_goals",
      { action: "create", uid: "u-9", title: "t", periodType: "month", deadline: null, keyResults: [], sortOrder: 0 },
    ],
    [
      "createGoal with every member",
      () =>
        createGoal({
          title: " t ",
          periodType: "week",
          deadline: "",
          keyResults: [{ title: "k", target: "10" }],
          sortOrder: -5,
        }),
      "manage_goals",
      {
        action: "create",
        uid: "u-1",
        title: " t ",
        periodType: "week",
        deadline: "",
        keyResults: [{ title: "k", target: "10" }],
        sortOrder: -5,
      },
    ],
    [
      "createGoal with an empty uid keeps it",
      () => createGoal({ uid: "", title: "t" }),
      "manage_goals",
      { action: "create", uid: "", title: "t", periodType: "month", deadline: null, keyResults: [], sortOrder: 0 },
    ],
    ["updateGoal with only the id", () => updateGoal({ id: "g1" }), "manage_goals", { action: "update", uid: "u-1", id: "g1" }],
    [
      "updateGoal sends null and falsy members but not undefined or unnamed ones",
      () =>
        updateGoal({
          id: "g1",
          uid: "u-9",
          title: "",
          deadline: null,
          status: undefined,
          sortOrder: 0,
          matchConcepts: [],
          keyResults: null,
          createdAt: "not sent",
        } as UpdateGoalInput),
      "manage_goals",
      { action: "update", uid: "u-9", id: "g1", title: "", deadline: null, sortOrder: 0, matchConcepts: [], keyResults: null },
    ],
    [
      "updateGoal with every member",
      () =>
        updateGoal({
          id: "g1",
          title: "t",
          periodType: "year",
          deadline: "2026-12-31",
          status: "done",
          keyResults: [],
          sortOrder: 2,
          matchConcepts: ["a"],
        }),
      "manage_goals",
      {
        action: "update",
        uid: "u-1",
        id: "g1",
        title: "t",
        periodType: "year",
        deadline: "2026-12-31",
        status: "done",
        keyResults: [],
        sortOrder: 2,
        matchConcepts: ["a"],
      },
    ],
    ["deleteGoal", () => deleteGoal("g1"), "manage_goals", { action: "delete", uid: "u-1", id: "g1" }],
    ["deleteGoal for a given uid", () => deleteGoal("g1", "u-9"), "manage_goals", { action: "delete", uid: "u-9", id: "g1" }],
    ["listReviews without a filter", () => listReviews(), "manage_reviews", { action: "list", uid: "u-1" }],
    [
      "listReviews leaves out empty and null filter members",
      () => listReviews(undefined, { periodType: "", goalId: "g1" }),
      "manage_reviews",
      { action: "list", uid: "u-1", goalId: "g1" },
    ],
    [
      "listReviews with a period filter",
      () => listReviews("u-9", { periodType: "week", goalId: null }),
      "manage_reviews",
      { action: "list", uid: "u-9", periodType: "week" },
    ],
    [
      "createReview with the defaults",
      () => createReview({ periodType: "week", periodStart: "2026-01-05", periodEnd: "2026-01-11" }),
      "manage_reviews",
      {
        action: "create",
        uid: "u-1",
        periodType: "week",
        periodStart: "2026-01-05",
        periodEnd: "2026-01-11",
        content: "",
        goalId: null,
        status: "draft",
      },
    ],
    [
      "createReview with nulls and given members",
      () => createReview({ uid: "u-9", periodType: "month", periodStart: "s", periodEnd: "e", content: null, goalId: "g1", status: null }),
      "manage_reviews",
      { action: "create", uid: "u-9", periodType: "month", periodStart: "s", periodEnd: "e", content: "", goalId: "g1", status: "draft" },
    ],
    ["updateReview with only the id", () => updateReview({ id: "r1" }), "manage_reviews", { action: "update", uid: "u-1", id: "r1" }],
    [
      "updateReview sends what is not undefined",
      () => updateReview({ id: "r1", content: "", status: undefined, goalId: null, aiContent: "好" }),
      "manage_reviews",
      { action: "update", uid: "u-1", id: "r1", content: "", goalId: null, aiContent: "好" },
    ],
  ];

  it.each(sent)("%s", async (_case, call, cmd, args) => {
    const answer = { answered: cmd };
    bridge.on(cmd, answer);
    await expect(call()).resolves.toBe(answer);
    expect(bridge.calls).toHaveLength(1);
    expect(bridge.calls[0].cmd).toBe(cmd);
    expect(bridge.calls[0].args).toStrictEqual(args);
  });

  it.each(sent)("%s: a failed command rejects with its own string", async (_case, call, cmd) => {
    bridge.fail(cmd, "[BAD_INPUT] 标题不能为空");
    const failure = await call().catch((e: unknown) => e);
    expect(failure).toBe("[BAD_INPUT] 标题不能为空");
  });

  const lists: [string, () => Promise<unknown>][] = [
    ["listGoals()", () => listGoals()],
    ["listReviews()", () => listReviews(undefined, { periodType: "week" })],
  ];

  it.each(lists)("%s answers an empty list without invoking when nobody is signed in", async (_case, call) => {
    resetStores(null);
    await expect(call()).resolves.toStrictEqual({ items: [] });
    expect(bridge.calls).toEqual([]);
  });

  it.each([
    ["listGoals(null)", () => listGoals(null)],
    ['listGoals("")', () => listGoals("")],
    ["listReviews(null)", () => listReviews(null)],
    ['listReviews("")', () => listReviews("", { goalId: "g1" })],
  ])("%s answers an empty list without invoking even when signed in", async (_case, call) => {
    await expect(call()).resolves.toStrictEqual({ items: [] });
    expect(bridge.calls).toEqual([]);
  });

  const changes: [string, () => Promise<unknown>][] = [
    ["createGoal", () => createGoal({ title: "t", uid: null })],
    ["updateGoal", () => updateGoal({ id: "g1", title: "t" })],
    ["deleteGoal", () => deleteGoal("g1", null)],
    ["createReview", () => createReview({ periodType: "week", periodStart: "s", periodEnd: "e" })],
    ["updateReview", () => updateReview({ id: "r1", uid: undefined, content: "c" })],
  ];

  it.each(changes)("%s rejects with the Error 请先登录 and invokes nothing when nobody is signed in", async (_case, call) => {
    resetStores(null);
    const failure = await call().catch((e: unknown) => e);
    expect(failure).toBeInstanceOf(Error);
    expect((failure as Error).message).toBe("请先登录");
    expect(bridge.calls).toEqual([]);
  });

  it("a change for a given uid needs nobody signed in", async () => {
    resetStores(null);
    await updateReview({ id: "r1", uid: "u-9", aiContent: "x" });
    await deleteGoal("g1", "u-9");
    expect(bridge.calls.map((c) => c.args)).toStrictEqual([
      { action: "update", uid: "u-9", id: "r1", aiContent: "x" },
      { action: "delete", uid: "u-9", id: "g1" },
    ]);
  });
});
