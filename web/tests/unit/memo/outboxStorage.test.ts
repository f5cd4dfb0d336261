// The work store's queue in local storage: what a page that closes at any moment finds when it
// opens again, a queue stored whole by an earlier version, and what a long drain writes.
import type { WorkOp } from "@/memo";
import { outboxStorageKey } from "@/memo/work/workStorage";
import { installFakeBridge, removeFakeBridge, resetStores, testUser, type FakeBridge } from "../fakeBridge";
import { memoOf } from "./memoFixtures";
import { memoCloud, resetWork, sent, UID } from "./workFixture";

const OFFLINE = "云函数请求失败 (updateMemo): connection refused";

type Page = {
  workStore: typeof import("@/memo/work/workStore").workStore;
  readOutbox: typeof import("@/memo/work/workStorage").readOutbox;
  readRejected: typeof import("@/memo/work/workStorage").readRejected;
};

/** A page opened afresh over what local storage holds now: new modules, nothing in memory. */
async function openPage(): Promise<Page> {
  vi.resetModules();
  const { workStore } = await import("@/memo/work/workStore");
  const { readOutbox, readRejected } = await import("@/memo/work/workStorage");
  workStore.getState().hydrate(UID);
  return { workStore, readOutbox, readRejected };
}

const drained = async (page: Page) => {
  for (let i = 0; i < 5; i += 1) await page.workStore.getState().flushOutbox();
};

const opOf = (n: number, fields: Partial<WorkOp> = {}): WorkOp => ({
  id: `tmp_op_${n}`,
  createdAt: "2026-11-01T08:00:00.000Z",
  uid: UID,
  entity: "memo",
  op: "update",
  recordId: `c-${n}`,
  payload: { isDone: true, kind: "todo" },
  ...fields,
});

const shape = (ops: readonly WorkOp[]) => ops.map((op) => `${op.op} ${op.recordId}`);

describe("the work store's queue in storage", () => {
  let bridge: FakeBridge;
  beforeEach(() => {
    resetStores(testUser);
    resetWork();
    bridge = installFakeBridge();
    memoCloud(bridge);
    vi.spyOn(console, "warn").mockImplementation(() => {});
  });
  afterEach(() => {
    removeFakeBridge();
    vi.restoreAllMocks();
  });

  it("reads a queue stored whole by an earlier version, sends it in order and keeps what is left across restarts", async () => {
    localStorage.setItem(outboxStorageKey(UID), JSON.stringify([opOf(1), opOf(2, { op: "delete", payload: { kind: "todo" } }), opOf(3)]));
    bridge.on("update_memo", (args: Record<string, unknown>) => {
      if (args.id === "c-3") throw OFFLINE;
      return { memo: memoOf({ id: String(args.id) }), deduped: false };
    });
    let page = await openPage();
    expect(shape(page.workStore.getState().outbox)).toEqual(["update c-1", "delete c-2", "update c-3"]);
    await drained(page);
    expect(sent(bridge).map((c) => [c.cmd, c.args.id])).toEqual([
      ["update_memo", "c-1"],
      ["delete_memo", "c-2"],
      ["update_memo", "c-3"],
      ["update_memo", "c-3"],
      ["update_memo", "c-3"],
      ["update_memo", "c-3"],
      ["update_memo", "c-3"],
    ]);

    page = await openPage();
    expect(shape(page.workStore.getState().outbox)).toEqual(["update c-3"]);
    page.workStore.getState().enqueueUpdateMemo(UID, "todo", "c-4", { content: "新" });
    page = await openPage();
    expect(shape(page.workStore.getState().outbox)).toEqual(["update c-3", "update c-4"]);
  });

  it("keeps a change that was in flight when the page closed, and sends it again, in order, after the restart", async () => {
    bridge.fail("update_memo", OFFLINE);
    let page = await openPage();
    for (const n of [1, 2, 3]) page.workStore.getState().enqueueUpdateMemo(UID, "todo", `c-${n}`, { isDone: true });
    await drained(page);
    bridge.calls.length = 0;
    // The first goes through; the second reaches the cloud, and the page closes before its answer.
    bridge.on("update_memo", (args: Record<string, unknown>) =>
      args.id === "c-2" ? new Promise(() => {}) : { memo: memoOf({ id: String(args.id) }), deduped: false },
    );
    void page.workStore.getState().flushOutbox();
    await vi.waitFor(() => expect(sent(bridge).map((c) => c.args.id)).toEqual(["c-1", "c-2"]));

    memoCloud(bridge);
    bridge.calls.length = 0;
    page = await openPage();
    expect(shape(page.workStore.getState().outbox)).toEqual(["update c-2", "update c-3"]);
    await drained(page);
    expect(sent(bridge).map((c) => c.args.id)).toEqual(["c-2", "c-3"]);
    expect((await openPage()).workStore.getState().outbox).toEqual([]);
  });

  it("keeps a refused change set aside across a restart, and sets aside later changes of its refused creation", async () => {
    bridge.fail("create_memo", "[BAD_INPUT] 内容不合规");
    let page = await openPage();
    const memo = page.workStore.getState().enqueueCreateMemo({ uid: UID, content: "坏内容", kind: "todo", dueDate: null, goalId: null });
    await drained(page);
    expect(page.workStore.getState().outbox).toEqual([]);

    page = await openPage();
    expect(page.workStore.getState().outbox).toEqual([]);
    expect(page.workStore.getState().memosTodo.map((m) => m.id)).toEqual([memo.id]);
    page.workStore.getState().enqueueUpdateMemo(UID, "todo", memo.id, { isDone: true });
    await drained(page);
    expect(sent(bridge).map((c) => c.cmd)).toEqual(["create_memo"]);
    page = await openPage();
    expect(page.workStore.getState().outbox).toEqual([]);
    expect(page.readRejected(UID).map((op) => [op.op, op.recordId, op.error])).toEqual([
      ["create", memo.id, "[BAD_INPUT] 内容不合规"],
      ["update", memo.id, "its creation was set aside"],
    ]);
  });

  it("reads, at every moment of a long session, the queue as it was before or after one change", async () => {
    const page = await openPage();
    const queues = new Set<string>([JSON.stringify([])]);
    page.workStore.subscribe((state) => queues.add(JSON.stringify(state.outbox)));
    // Every state local storage passes through, as a page closed right then would find it.
    const moments: Record<string, string>[] = [];
    const copy = () => moments.push({ ...localStorage });
    for (const method of ["setItem", "removeItem"] as const) {
      const original = Storage.prototype[method] as (...args: string[]) => void;
      vi.spyOn(Storage.prototype, method).mockImplementation(function (this: Storage, ...args: string[]) {
        original.apply(this, args);
        copy();
      });
    }

    // Offline: creations, edits of them and of cloud records pile up past several rewrites.
    bridge.fail("create_memo", OFFLINE);
    bridge.fail("update_memo", OFFLINE);
    const created = Array.from({ length: 12 }, (_, i) =>
      page.workStore.getState().enqueueCreateMemo({ uid: UID, content: `第 ${i} 条`, kind: "todo", dueDate: null, goalId: null }),
    );
    for (let i = 0; i < 60; i += 1) {
      const id = i % 3 === 0 ? created[i % created.length].id : `c-${100 + i}`;
      page.workStore.getState().enqueueUpdateMemo(UID, "todo", id, { content: `改 ${i}` });
    }
    page.workStore.getState().enqueueDeleteMemo(UID, "todo", created[5].id);
    await drained(page);
    // Back online: one creation is refused, the others take their cloud ids, the user goes on
    // changing things meanwhile, everything drains.
    memoCloud(bridge);
    let edits = 0;
    bridge.on("update_memo", (args: Record<string, unknown>) => {
      if (edits < 20) page.workStore.getState().enqueueUpdateMemo(UID, "todo", `c-${(edits += 1)}`, { isDone: true });
      return { memo: memoOf({ id: String(args.id) }), deduped: false };
    });
    let made = 0;
    bridge.on("create_memo", (args: Record<string, unknown>) => {
      if (args.content === "第 7 条") throw "[BAD_INPUT] 内容不合规";
      return { memo: memoOf({ id: `c-${(made += 1)}` }), deduped: false };
    });
    await drained(page);
    expect(page.workStore.getState().outbox).toEqual([]);
    // A long queue again, and records made and dropped again while it waits.
    bridge.fail("update_memo", OFFLINE);
    for (let i = 0; i < 40; i += 1) page.workStore.getState().enqueueUpdateMemo(UID, "todo", `c-${300 + i}`, { isDone: true });
    for (let i = 0; i < 15; i += 1) {
      const draft = page.workStore.getState().enqueueCreateMemo({ uid: UID, content: `草稿 ${i}`, kind: "todo", dueDate: null, goalId: null });
      page.workStore.getState().enqueueUpdateMemo(UID, "todo", draft.id, { content: `改过的草稿 ${i}` });
      page.workStore.getState().enqueueDeleteMemo(UID, "todo", draft.id);
    }
    await drained(page);
    memoCloud(bridge);
    await drained(page);
    expect(page.workStore.getState().outbox).toEqual([]);
    vi.restoreAllMocks();

    expect(moments.length).toBeGreaterThan(100);
    const { readOutbox } = await import("@/memo/work/workStorage");
    for (const moment of moments) {
      localStorage.clear();
      for (const [key, value] of Object.entries(moment)) localStorage.setItem(key, value);
      const found = JSON.stringify(readOutbox(UID));
      if (!queues.has(found)) throw new Error(`storage held a queue the store never had: ${found}`);
    }
  });

  describe("damaged in storage", () => {
    const KEY = outboxStorageKey(UID);
    // Cut off where a write torn by a crash or a full disk would leave it.
    const torn = (ops: WorkOp[]) => JSON.stringify(ops).slice(0, -9);
    /** The keys holding exactly `text`. */
    const keysHolding = (text: string) => Object.keys(localStorage).filter((key) => localStorage.getItem(key) === text);
    const logged = (errors: { mock: { calls: unknown[][] } }) => errors.mock.calls.map((call) => String(call[0]));

    // What storage holds, the key that is damaged, and what the page then reads of the queue.
    it.each([
      { what: "the full list", stored: { [KEY]: torn([opOf(1), opOf(2)]) }, damagedKey: KEY, reads: [] },
      {
        what: "a numbered entry",
        stored: {
          [KEY]: JSON.stringify([opOf(1)]),
          [`${KEY}.1`]: torn([opOf(2)]).replace("[", '{"add":['),
          [`${KEY}.2`]: JSON.stringify({ add: [opOf(3)] }),
        },
        damagedKey: `${KEY}.1`,
        reads: ["update c-1", "update c-3"],
      },
    ])("keeps $what aside before the next change overwrites it, and says where", async ({ stored, damagedKey, reads }) => {
      const errors = vi.spyOn(console, "error").mockImplementation(() => {});
      const damaged = stored[damagedKey];
      for (const [key, value] of Object.entries(stored)) localStorage.setItem(key, value);
      bridge.fail("update_memo", OFFLINE);
      let page = await openPage();
      expect(shape(page.workStore.getState().outbox)).toEqual(reads);
      page.workStore.getState().enqueueUpdateMemo(UID, "todo", "c-9", { isDone: true });
      await drained(page);
      page = await openPage();
      expect(shape(page.workStore.getState().outbox)).toEqual([...reads, "update c-9"]);

      const [aside] = keysHolding(damaged);
      expect(keysHolding(damaged)).toEqual([aside]);
      expect(Object.keys(stored)).not.toContain(aside);
      expect(logged(errors)).toEqual([`[storedLog] ${damagedKey} 已损坏，原文另存在 ${aside}`]);
    });

    it("keeps a later damage beside the first, and a damage found again once", async () => {
      const errors = vi.spyOn(console, "error").mockImplementation(() => {});
      const first = torn([opOf(1)]);
      const second = torn([opOf(2), opOf(3)]);
      bridge.fail("update_memo", OFFLINE);
      for (const damaged of [first, second]) {
        localStorage.setItem(KEY, damaged);
        await openPage();
        const page = await openPage();
        page.workStore.getState().enqueueUpdateMemo(UID, "todo", "c-9", { isDone: true });
        await drained(page);
      }

      expect(keysHolding(first)).toHaveLength(1);
      expect(keysHolding(second)).toHaveLength(1);
      expect(logged(errors)).toHaveLength(2);
    });
  });

  it("writes, to drain a long queue, a few times what the queue holds, not once per change", async () => {
    bridge.fail("update_memo", OFFLINE);
    const page = await openPage();
    for (let i = 0; i < 1000; i += 1) page.workStore.getState().enqueueUpdateMemo(UID, "todo", `c-${i}`, { isDone: true });
    await drained(page);
    const held = JSON.stringify(page.workStore.getState().outbox).length;
    memoCloud(bridge);
    let written = 0;
    const original = Storage.prototype.setItem;
    vi.spyOn(Storage.prototype, "setItem").mockImplementation(function (this: Storage, key: string, value: string) {
      written += key.length + value.length;
      original.call(this, key, value);
    });
    await drained(page);
    expect(page.workStore.getState().outbox).toEqual([]);
    expect(written).toBeLessThan(4 * held);
  });
});
