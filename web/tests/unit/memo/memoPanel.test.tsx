import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { authStore } from "@/auth/authStore";
import { workStore, type Memo } from "@/memo";
import MemoPanel from "@/memo/panel/MemoPanel";
import { uiStore } from "@/shell/uiStore";
import { installFakeBridge, removeFakeBridge, resetStores, testUser, type FakeBridge } from "../fakeBridge";
import { memoOf } from "./memoFixtures";
import { memoCloud, resetWork, sent, store, UID } from "./workFixture";

const wait = (ms = 0) => act(() => vi.advanceTimersByTimeAsync(ms));
const toast = () => authStore.getState().authToast;
const composer = () => screen.getByPlaceholderText("写下待办…（Enter 保存）") as HTMLTextAreaElement;
const rows = () => screen.queryAllByLabelText("待办内容") as HTMLTextAreaElement[];
const activeTab = () => screen.getByRole("tab", { selected: true }).textContent;
const cmds = (bridge: FakeBridge, cmd: string) => sent(bridge).filter((c) => c.cmd === cmd);

describe("memo panel", () => {
  let bridge: FakeBridge;
  let cloud: ReturnType<typeof memoCloud>;
  let page: { items: Memo[]; hasMore: boolean };

  beforeEach(() => {
    vi.useFakeTimers();
    resetStores(testUser);
    resetWork();
    bridge = installFakeBridge();
    cloud = memoCloud(bridge);
    page = { items: [], hasMore: false };
    // A page holds memos of one kind; the other kind's read answers none.
    bridge.on("get_memos", (args: Record<string, unknown>) => ({
      ...page,
      items: page.items.filter((m) => m.intentType === args.kind),
    }));
  });
  afterEach(() => {
    removeFakeBridge();
    vi.useRealTimers();
  });

  async function open(items: Memo[] = [], hasMore = false) {
    page = { items, hasMore };
    const view = render(<MemoPanel />);
    await wait();
    return view;
  }

  it("shows only the sign-in text while signed out", async () => {
    resetStores(null);
    await open();
    expect(screen.getByText("登录后就能把待办和记事存在云端")).toBeInTheDocument();
    expect(screen.queryByPlaceholderText("写下待办…（Enter 保存）")).toBeNull();
    expect(bridge.calls).toEqual([]);
  });

  it.each([
    ["nothing cached", "网络开小差了，稍后再试", false],
    ["cached to-dos", null, true],
  ])("a failed first load with %s shows toast %j", async (_case, expected, cached) => {
    if (cached) localStorage.setItem(`vantu.work.${UID}.memos.todo`, JSON.stringify({ items: [memoOf({ id: "a" })] }));
    bridge.fail("get_memos", "云函数请求失败 (getMemos): offline");
    await open();
    expect(toast()).toBe(expected);
    expect(rows()).toHaveLength(cached ? 1 : 0);
    if (!cached) expect(screen.getByText("还没有待办，在上面写一条")).toBeInTheDocument();
  });

  describe("to-do tab", () => {
    it("saves a typed to-do trimmed, with its date, and empties the composer", async () => {
      await open();
      fireEvent.change(composer(), { target: { value: "  买牛奶  " } });
      fireEvent.change(screen.getAllByLabelText("到期日")[0], { target: { value: "2026-12-20" } });
      fireEvent.click(screen.getByRole("button", { name: "保存" }));
      await wait();
      expect(cmds(bridge, "create_memo").map((c) => c.args)).toEqual([
        { uid: UID, content: "买牛奶", intentType: "todo", dueDate: "2026-12-20", goalId: null },
      ]);
      expect(composer()).toHaveValue("");
      expect(rows().map((r) => r.value)).toEqual(["买牛奶"]);
      const logged = bridge.calls.find((c) => c.cmd === "log_user_action");
      expect(logged?.args).toMatchObject({ action: "create_memo", target: expect.stringMatching(/^tmp_/) });
    });

    it("refuses blank text on Enter with 内容不能为空 and keeps 保存 disabled", async () => {
      await open();
      fireEvent.change(composer(), { target: { value: "   " } });
      expect(screen.getByRole("button", { name: "保存" })).toBeDisabled();
      fireEvent.keyDown(composer(), { key: "Enter" });
      expect(toast()).toBe("内容不能为空");
      expect(store().outbox).toEqual([]);
      fireEvent.change(composer(), { target: { value: "第一行" } });
      fireEvent.keyDown(composer(), { key: "Enter", shiftKey: true });
      expect(store().outbox).toEqual([]);
    });

    it.each([
      ["  改过的  \n", "  改过的", "已保存"],
      ["待办 a", null, null],
      ["待办 a   ", null, null],
      [" \n ", null, "内容不能为空"],
    ])("leaving an edited to-do typed as %j saves %j with toast %j", async (typed, saved, expectedToast) => {
      await open([memoOf({ id: "a" })]);
      fireEvent.change(rows()[0], { target: { value: typed } });
      fireEvent.blur(rows()[0]);
      await wait();
      expect(cmds(bridge, "update_memo").map((c) => c.args.content)).toEqual(saved === null ? [] : [saved]);
      expect(toast()).toBe(expectedToast);
      expect(rows()[0].value).toBe(saved ?? "待办 a");
    });

    it("marks done, clears a due date as the empty string, and deletes without asking", async () => {
      await open([memoOf({ id: "a", dueDate: "2026-12-01" })]);
      fireEvent.click(screen.getByRole("button", { name: "标为已完成" }));
      fireEvent.click(screen.getByRole("button", { name: "12-01" }));
      const field = screen.getAllByLabelText("到期日")[1];
      expect(field).toHaveFocus();
      fireEvent.change(field, { target: { value: "" } });
      fireEvent.blur(field);
      await wait();
      expect(screen.getByRole("button", { name: "设期" })).toBeInTheDocument();
      fireEvent.click(screen.getByRole("button", { name: "删除" }));
      await wait();
      expect(cmds(bridge, "update_memo").map((c) => c.args)).toEqual([
        { id: "a", uid: UID, isDone: true },
        { id: "a", uid: UID, dueDate: "" },
      ]);
      expect(cmds(bridge, "delete_memo").map((c) => c.args)).toEqual([{ id: "a", uid: UID }]);
      expect(rows()).toEqual([]);
    });

    it("closes the date field on Escape without saving", async () => {
      await open([memoOf({ id: "a" })]);
      fireEvent.click(screen.getByRole("button", { name: "设期" }));
      const field = screen.getAllByLabelText("到期日")[1];
      fireEvent.change(field, { target: { value: "2026-12-24" } });
      fireEvent.keyDown(field, { key: "Escape" });
      await wait();
      expect(screen.getAllByLabelText("到期日")).toHaveLength(1);
      expect(store().outbox).toEqual([]);
    });

    it("shows open to-dos before done ones, newest first, with the pending mark", async () => {
      bridge.fail("update_memo", "云函数请求失败 (updateMemo): offline");
      await open([
        memoOf({ id: "old", content: "旧", createdAt: "2026-10-01T00:00:00Z" }),
        memoOf({ id: "done", content: "完成", isDone: true, createdAt: "2026-10-09T00:00:00Z" }),
        memoOf({ id: "new", content: "新", createdAt: "2026-10-05T00:00:00Z" }),
      ]);
      expect(rows().map((r) => r.value)).toEqual(["新", "旧", "完成"]);
      expect(screen.queryByText("·待同步")).toBeNull();
      fireEvent.click(screen.getAllByRole("button", { name: "标为已完成" })[1]);
      await wait();
      expect(rows().map((r) => r.value)).toEqual(["新", "完成", "旧"]);
      const pendingRow = document.querySelector('[data-memo-id="old"]') as HTMLElement;
      expect(within(pendingRow).getByText("·待同步")).toBeInTheDocument();
      expect(screen.getAllByText("·待同步")).toHaveLength(1);
    });

    it.each([
      ["todo", "加载更多", 4, 1],
      ["note", "更多", 117, 3],
    ] as const)("%s: %s asks for the page at the number of memos the cloud already has", async (kind, label, cloudCount, offlineCount) => {
      const fields = kind === "note" ? { isTodo: false, intentType: "note" } : {};
      const loaded = Array.from({ length: cloudCount }, (_, i) => memoOf({ id: `m${i}`, content: `m${i}`, ...fields }));
      const offline = Array.from({ length: offlineCount }, (_, i) => memoOf({ id: `tmp_${i}`, content: `离线 ${i}`, ...fields }));
      workStore.setState({ uid: UID, [kind === "todo" ? "memosTodo" : "memosNote"]: [...offline, ...loaded] });
      await open(loaded, true);
      if (kind === "note") fireEvent.click(screen.getByRole("tab", { name: "记事" }));
      await wait();
      page = { items: [memoOf({ id: "more", ...fields })], hasMore: false };
      fireEvent.click(screen.getByRole("button", { name: label }));
      expect(screen.getByRole("button", { name: "加载中…" })).toBeDisabled();
      await wait();
      expect(cmds(bridge, "get_memos").at(-1)?.args).toEqual({ uid: UID, offset: cloudCount, kind });
      expect(screen.queryByRole("button", { name: label })).toBeNull();
      expect(store()[kind === "todo" ? "memosTodo" : "memosNote"]).toHaveLength(cloudCount + offlineCount + 1);
    });
  });

  describe("tabs", () => {
    it.each([
      ["todo", "note", "记事"],
      ["note", "calendar", "时间"],
      ["note", "bogus", "记事"],
    ])("from %s a request for %j shows %s and is cleared", async (start, request, expected) => {
      await open();
      act(() => uiStore.getState().setMemoTabRequest(start));
      await wait();
      act(() => uiStore.getState().setMemoTabRequest(request));
      await wait();
      expect(activeTab()).toBe(expected);
      expect(uiStore.getState().memoTabRequest).toBeNull();
    });

    it("moves with the arrows only where the caret cannot, and not past the last tab", async () => {
      await open([memoOf({ id: "a", content: "abcdef" })]);
      const field = rows()[0];
      field.focus();
      field.setSelectionRange(3, 3);
      const right = () => fireEvent.keyDown(window, { key: "ArrowRight" });
      expect(right()).toBe(true);
      expect(activeTab()).toBe("待办");
      field.setSelectionRange(2, 6);
      right();
      expect(activeTab()).toBe("待办");
      field.setSelectionRange(6, 6);
      expect(right()).toBe(false);
      expect(activeTab()).toBe("记事");
      await wait(100);
      (document.activeElement as HTMLElement).blur();
      right();
      expect(activeTab()).toBe("时间");
      expect(right()).toBe(true);
      expect(activeTab()).toBe("时间");
      fireEvent.keyDown(window, { key: "ArrowLeft", ctrlKey: true });
      expect(activeTab()).toBe("时间");
      act(() => {
        window.dispatchEvent(new CustomEvent("vantu-app-key", { detail: { key: "ArrowLeft", shiftKey: false } }));
      });
      expect(activeTab()).toBe("记事");
    });

    it.each([
      [55, "待办"],
      [56, "记事"],
    ])("a swipe of %i px to the left shows %s", async (distance, expected) => {
      await open();
      const body = screen.getByPlaceholderText("写下待办…（Enter 保存）").closest(".overflow-hidden") as HTMLElement;
      fireEvent.touchStart(body, { touches: [{ clientX: 200 }] });
      fireEvent.touchEnd(body, { changedTouches: [{ clientX: 200 - distance }] });
      expect(activeTab()).toBe(expected);
    });

    it("puts the focus in the active tab's first field 80 ms after a change", async () => {
      await open();
      await wait(80);
      expect(composer()).toHaveFocus();
      fireEvent.click(screen.getByRole("tab", { name: "记事" }));
      fireEvent.click(screen.getByRole("button", { name: "新建" }));
      await wait(80);
      expect(screen.getByLabelText("记事正文")).toHaveFocus();
    });
  });

  describe("note tab", () => {
    async function openNotes(items: Memo[] = []) {
      await open();
      page = { items: items.map((m) => ({ ...m, isTodo: false, intentType: "note" })), hasMore: false };
      fireEvent.click(screen.getByRole("tab", { name: "记事" }));
      await wait();
    }
    const editor = () => screen.getByLabelText("记事正文") as HTMLTextAreaElement;
    const titles = () => within(screen.getByRole("navigation", { name: "记事插页" })).getAllByRole("button").map((b) => b.textContent);

    it("creates a page, autosaves 450 ms after typing, and skips blank text while the title follows the buffer", async () => {
      await openNotes([memoOf({ id: "n1", content: "旧页\n正文", isTodo: false, intentType: "note" })]);
      expect(editor()).toHaveValue("旧页\n正文");
      fireEvent.change(editor(), { target: { value: "新标题\n改了" } });
      await wait(449);
      expect(cmds(bridge, "update_memo")).toEqual([]);
      await wait(1);
      expect(cmds(bridge, "update_memo").map((c) => c.args)).toEqual([{ id: "n1", uid: UID, content: "新标题\n改了" }]);
      fireEvent.change(editor(), { target: { value: "  " } });
      await wait(500);
      expect(cmds(bridge, "update_memo")).toHaveLength(1);
      expect(titles()).toEqual(["未命名"]);

      fireEvent.click(screen.getByRole("button", { name: "新建" }));
      await wait(40);
      expect(editor()).toHaveValue("新记事");
      expect([editor().selectionStart, editor().selectionEnd]).toEqual([0, 3]);
      expect(cmds(bridge, "create_memo").map((c) => c.args)).toEqual([
        { uid: UID, content: "新记事", intentType: "note", dueDate: null, goalId: null },
      ]);
    });

    it("saves a change still waiting when the tab is left", async () => {
      await openNotes([memoOf({ id: "n1", content: "页", isTodo: false })]);
      fireEvent.change(editor(), { target: { value: "离开前写的" } });
      fireEvent.click(screen.getByRole("tab", { name: "待办" }));
      await wait();
      expect(cmds(bridge, "update_memo").map((c) => c.args)).toEqual([{ id: "n1", uid: UID, content: "离开前写的" }]);
    });

    it("carries typing into a page waiting for its creation over to its cloud id", async () => {
      await openNotes();
      cloud.hold("create_memo");
      fireEvent.click(screen.getByRole("button", { name: "新建" }));
      await wait(40);
      fireEvent.change(editor(), { target: { value: "赶在创建前" } });
      cloud.held("create_memo").resolve();
      await wait(450);
      expect(cmds(bridge, "update_memo").map((c) => c.args)).toEqual([{ id: "c-1", uid: UID, content: "赶在创建前" }]);
      expect(editor()).toHaveValue("赶在创建前");
      expect(titles()).toEqual(["赶在创建前"]);
    });

    it("deletes the selected page after confirmation and selects the next one", async () => {
      const note = (id: string, at: string) => memoOf({ id, content: id, isTodo: false, createdAt: at });
      await openNotes([note("p1", "2026-10-03T00:00:00Z"), note("p2", "2026-10-02T00:00:00Z"), note("p3", "2026-10-01T00:00:00Z")]);
      fireEvent.click(screen.getByRole("button", { name: "p2" }));
      fireEvent.click(screen.getByRole("button", { name: "删除" }));
      expect(screen.getByText("要删除这一页？")).toBeInTheDocument();
      fireEvent.click(screen.getByRole("button", { name: "取消" }));
      expect(screen.queryByText("要删除这一页？")).toBeNull();
      fireEvent.click(screen.getByRole("button", { name: "删除" }));
      fireEvent.click(screen.getByRole("button", { name: "删除" }));
      await wait();
      expect(cmds(bridge, "delete_memo").map((c) => c.args.id)).toEqual(["p2"]);
      expect(editor()).toHaveValue("p3");
      expect(titles()).toEqual(["p1", "p3"]);
    });

    it("shows its empty text and a disabled 删除 with no pages", async () => {
      await openNotes();
      expect(screen.getByText("还没有记事，点「新建」开一页")).toBeInTheDocument();
      expect(screen.getByRole("button", { name: "删除" })).toBeDisabled();
    });
  });

  it("draws HTML-like content as text", async () => {
    await open([memoOf({ id: "x", content: "<img src=x onerror=alert(1)>" })]);
    expect(rows()[0].value).toBe("<img src=x onerror=alert(1)>");
    expect(document.querySelector("img[src=x]")).toBeNull();
  });

  it("keeps the store's to-dos when opened for a user already loaded", async () => {
    workStore.setState({ uid: UID, memosTodo: [memoOf({ id: "kept" })] });
    bridge.fail("get_memos", "云函数请求失败 (getMemos): offline");
    await open();
    expect(rows().map((r) => r.value)).toEqual(["待办 kept"]);
    expect(toast()).toBeNull();
  });
});
