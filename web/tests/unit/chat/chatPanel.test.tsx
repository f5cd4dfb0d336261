import { act, cleanup, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { MotionGlobalConfig } from "framer-motion";
import { authStore } from "@/auth/authStore";
import { ChatPanel } from "@/chat/ChatPanel";
import { CHAT_SESSION_KEY, type ChatHistoryEntry } from "@/chat/chatHistory";
import { uiStore } from "@/shell/uiStore";
import { installFakeBridge, removeFakeBridge, resetStores, testUser, type FakeBridge } from "../fakeBridge";

vi.setConfig({ testTimeout: 30_000 });

type Args = Record<string, unknown>;

describe("chat panel", () => {
  beforeAll(() => {
    MotionGlobalConfig.skipAnimations = true;
    // jsdom plays no audio; the panel's sounds are fire and forget.
    vi.spyOn(HTMLMediaElement.prototype, "play").mockResolvedValue();
  });
  afterAll(() => void (MotionGlobalConfig.skipAnimations = false));

  let bridge: FakeBridge;
  const chats = (action?: string) =>
    bridge.calls.filter((c) => c.cmd === "chat_with_ai" && (!action || c.args.action === action)).map((c) => c.args);
  const composer = () => screen.getByPlaceholderText("说决策、目标或忙闲…教练会直接挑战") as HTMLTextAreaElement;
  const toast = () => authStore.getState().authToast;
  const stored = (): ChatHistoryEntry[] => JSON.parse(sessionStorage.getItem(CHAT_SESSION_KEY) ?? "[]");
  const storeHistory = (entries: ChatHistoryEntry[]) => sessionStorage.setItem(CHAT_SESSION_KEY, JSON.stringify(entries));
  const turns = (n: number): ChatHistoryEntry[] =>
    Array.from({ length: n }, (_, i) => ({ role: i % 2 ? "assistant" : "user", content: `第${i + 1}条` }));

  function open(draft = "", onConsumed = () => {}) {
    return render(<ChatPanel initialDraft={draft} onInitialDraftConsumed={onConsumed} />);
  }

  async function send(text: string) {
    const user = userEvent.setup();
    await user.type(composer(), text);
    await user.keyboard("{Enter}");
  }

  beforeEach(() => {
    sessionStorage.clear();
    localStorage.clear();
    resetStores(testUser);
    bridge = installFakeBridge();
  });
  afterEach(() => {
    cleanup();
    removeFakeBridge();
  });

  it("asks for the opening insight once per mount, and not on a conversation", async () => {
    bridge.on("chat_with_ai", (args: Args) =>
      args.action === "openinginsight" || args.action === "openingInsight"
        ? { ok: true, insight: " 你这周三件事都在救火。 ", question: " 哪件该砍？ ", scene: "focus" }
        : { ok: true, reply: "先砍会议。" },
    );
    const view = open();
    expect(await screen.findByText("你这周三件事都在救火。")).toBeInTheDocument();
    expect(screen.getByText("哪件该砍？")).toBeInTheDocument();
    expect(chats("openingInsight")).toEqual([{ action: "openingInsight", uid: "u-1" }]);

    await userEvent.setup().click(screen.getByRole("button", { name: "就这个问题聊" }));
    expect(await screen.findByText("先砍会议。")).toBeInTheDocument();
    expect(chats("chat")).toEqual([
      { action: "chat", uid: "u-1", messages: [{ role: "user", content: "哪件该砍？" }], lastScene: "focus" },
    ]);

    view.unmount();
    open();
    await screen.findByText("先砍会议。");
    expect(chats("openingInsight")).toHaveLength(1);
  });

  it("asks when the signed-in user turns up after the panel opened", async () => {
    resetStores(null);
    bridge.on("chat_with_ai", { ok: true, insight: "", question: "" });
    open();
    expect(screen.getByText("登录后能按你的目标开场；现在也能先聊。")).toBeInTheDocument();
    expect(chats()).toEqual([]);
    act(() => authStore.setState({ user: testUser }));
    await waitFor(() => expect(chats("openingInsight")).toEqual([{ action: "openingInsight", uid: "u-1" }]));
    // Nothing to show: the default card stays, now for a signed-in user.
    expect(await screen.findByText("有目标或待办时，我会直接给你可点的下一步。")).toBeInTheDocument();
  });

  it("sends a turn with the 20 latest entries and shows the reply", async () => {
    storeHistory(turns(24));
    let answer!: (value: unknown) => void;
    bridge.on("chat_with_ai", () => new Promise((resolve) => (answer = resolve)));
    open();
    await send("  新问题  ");
    expect(screen.getByRole("status")).toHaveTextContent("正在思考...");
    expect(composer()).toBeDisabled();
    expect(composer().value).toBe("");
    const sent = chats("chat")[0].messages as ChatHistoryEntry[];
    expect(sent).toHaveLength(20);
    expect(sent[0]).toEqual({ role: "assistant", content: "第6条" });
    expect(sent[19]).toEqual({ role: "user", content: "新问题" });
    expect(chats("openingInsight")).toEqual([]);

    await act(async () => answer({ ok: true, reply: "**先定**目标", actions: [], scene: "goal" }));
    expect(await screen.findByText("先定")).toBeInTheDocument();
    expect(screen.queryByRole("status")).toBeNull();
    expect(stored().at(-1)).toEqual({ role: "assistant", content: "**先定**目标" });
    expect(stored()).toHaveLength(26);
  });

  it.each<[string, unknown, string]>([
    ["an empty reply", { ok: true, reply: "  " }, "我没听清重点。你真正要决定的是什么？"],
    ["a null reply", { ok: true, reply: null }, "我没听清重点。你真正要决定的是什么？"],
    ["a coded need-login", "[NEED_LOGIN] 请先登录", "先登录才能继续聊"],
    ["a status failure", "云函数 HTTP 错误 (chatWithAI): status=502, body=bad gateway", "网络开小差了，稍后再试"],
    ["the empty-content check", "消息内容不能为空", "消息内容不能为空"],
  ])("shows %s as the assistant's turn", async (_, outcome, text) => {
    if (typeof outcome === "string") bridge.fail("chat_with_ai", outcome);
    else bridge.on("chat_with_ai", outcome);
    open();
    await send("你好");
    expect(await screen.findByText(text)).toBeInTheDocument();
    expect(stored()).toEqual([
      { role: "user", content: "你好" },
      { role: "assistant", content: text },
    ]);
  });

  it("runs a typed command locally and keeps it out of the conversation", async () => {
    open();
    await send("打开 GitHub");
    await waitFor(() => expect(toast()).toBe("[已执行] 打开 GitHub"));
    expect(bridge.calls.filter((c) => c.cmd === "opener|open_url").map((c) => c.args)).toEqual([{ url: "https://github.com/" }]);
    expect(chats("chat")).toEqual([]);
    expect(sessionStorage.getItem(CHAT_SESSION_KEY)).toBeNull();
    expect(composer().value).toBe("");
  });

  it("sends the bar's draft once and reports it taken", async () => {
    bridge.on("chat_with_ai", { ok: true, reply: "收到" });
    const consumed = vi.fn();
    const view = open("  这周是不是瞎忙 ", consumed);
    view.rerender(<ChatPanel initialDraft="  这周是不是瞎忙 " onInitialDraftConsumed={consumed} />);
    expect(await screen.findByText("收到")).toBeInTheDocument();
    expect(consumed).toHaveBeenCalledTimes(1);
    expect(chats("chat")).toHaveLength(1);
    // On an empty history the insight request goes out too, before the turn.
    expect(chats().map((c) => c.action)).toEqual(["openingInsight", "chat"]);
    expect(screen.queryByText("教练在看你的正事…")).toBeNull();
  });

  it.each<[string, ChatHistoryEntry[], typeof testUser | null, boolean]>([
    ["one entry", turns(1), testUser, false],
    ["two entries signed out", turns(2), null, false],
    ["two entries signed in", turns(2), testUser, true],
  ])("clearing %s closes the session only when due", async (_, history, user, ends) => {
    resetStores(user);
    storeHistory(history);
    open();
    await userEvent.setup().click(screen.getByRole("button", { name: "清空对话" }));
    expect(chats("endSession")).toEqual(ends ? [{ action: "endSession", uid: "u-1", messages: history }] : []);
    expect(sessionStorage.getItem(CHAT_SESSION_KEY)).toBeNull();
    expect(screen.getByText(/教练在这。/)).toBeInTheDocument();
  });

  it("closes the session on unmount with the latest 20 entries and keeps the conversation", () => {
    storeHistory(turns(23));
    const view = open();
    view.unmount();
    expect(chats("endSession")).toEqual([{ action: "endSession", uid: "u-1", messages: turns(23).slice(3) }]);
    expect(stored()).toHaveLength(23);
  });

  it("drops the conversation when another account takes over, keeps it at sign-in", async () => {
    resetStores(null);
    storeHistory(turns(2));
    open();
    act(() => authStore.setState({ user: testUser }));
    expect(stored()).toHaveLength(2);
    expect(chats("endSession")).toEqual([]);
    act(() => authStore.setState({ user: { ...testUser, uid: "u-2" } }));
    expect(chats("endSession")).toEqual([{ action: "endSession", uid: "u-1", messages: turns(2) }]);
    expect(sessionStorage.getItem(CHAT_SESSION_KEY)).toBeNull();
    expect(screen.queryByText("第1条")).toBeNull();
    await waitFor(() => expect(chats("openingInsight")).toEqual([{ action: "openingInsight", uid: "u-2" }]));
  });

  it("follows the key sink", async () => {
    bridge.on("chat_with_ai", { ok: true, reply: "好" });
    const sink = document.createElement("input");
    sink.setAttribute("data-vantu-key-sink", "");
    document.body.append(sink);
    open();
    act(() => void window.dispatchEvent(new CustomEvent("vantu-sink-text", { detail: "从底栏打的字" })));
    expect(composer().value).toBe("从底栏打的字");
    sink.value = "从底栏打的字";
    act(() => void window.dispatchEvent(new Event("vantu-sink-enter")));
    expect(sink.value).toBe("");
    expect(composer().value).toBe("");
    expect(await screen.findByText("好")).toBeInTheDocument();
    expect((chats("chat")[0].messages as ChatHistoryEntry[]).at(-1)).toEqual({ role: "user", content: "从底栏打的字" });
    sink.remove();
  });

  describe("reply actions", () => {
    const reply = (actions: unknown): ChatHistoryEntry[] => [
      { role: "user", content: "我的待办" },
      { role: "assistant", content: "先做一件", actions: actions as unknown[] },
    ];

    it("completes a to-do once and marks it handled", async () => {
      storeHistory(reply([{ type: "complete_todo", memoId: "m-1", label: "写周报" }, "not an object", null]));
      bridge.on("update_memo", { memo: {}, deduped: false });
      open();
      const buttons = within(screen.getByText("先做一件").closest("div")!.parentElement!).getAllByRole("button", {
        name: /标完成|删除|改写/,
      });
      expect(buttons.map((b) => b.textContent)).toEqual(["标完成：写周报"]);
      await userEvent.setup().click(buttons[0]);
      await waitFor(() => expect(screen.getByRole("button", { name: "已处理" })).toBeDisabled());
      expect(bridge.calls.filter((c) => c.cmd === "update_memo").map((c) => c.args)).toEqual([
        { id: "m-1", uid: "u-1", isDone: true },
      ]);
      expect(toast()).toBe("已标为完成");
    });

    it("keeps a failed delete clickable", async () => {
      storeHistory(reply([{ type: "delete_todo", memoId: "m-2" }]));
      bridge.fail("delete_memo", "云函数请求失败 (deleteMemo): refused");
      open();
      const button = screen.getByRole("button", { name: "删除：待办" });
      await userEvent.setup().click(button);
      await waitFor(() => expect(toast()).toBe("没做成，再试一次"));
      expect(button).toBeEnabled();
      expect(bridge.calls.filter((c) => c.cmd === "delete_memo").map((c) => c.args)).toEqual([{ id: "m-2", uid: "u-1" }]);
    });

    it("opens the memo panel for a goal rewrite without a title", async () => {
      storeHistory(reply([{ type: "rewrite_goal", goalId: "g-1" }]));
      open();
      await userEvent.setup().click(screen.getByRole("button", { name: "改写目标" }));
      expect(toast()).toBe("已打开目标页，可直接改");
      expect(uiStore.getState()).toMatchObject({ activePanel: "memo", memoTabRequest: "goal" });
    });

    it("asks for sign-in and stays clickable while signed out", async () => {
      resetStores(null);
      storeHistory(reply([{ type: "complete_todo", memoId: "m-1" }, { type: "rewrite_goal", draftTitle: "月入两万" }]));
      open();
      const button = screen.getByRole("button", { name: "标完成：待办" });
      expect(screen.getByRole("button", { name: "改写目标：月入两万" })).toBeEnabled();
      await userEvent.setup().click(button);
      expect(toast()).toBe("先登录才能继续");
      expect(button).toBeEnabled();
      expect(bridge.calls.filter((c) => c.cmd === "update_memo")).toEqual([]);
    });
  });

  describe("reply tools", () => {
    const history: ChatHistoryEntry[] = [
      { role: "user", content: "  要不要辞职 " },
      { role: "assistant", content: "先算清现金流。\n" },
    ];

    it("copies the trimmed answer", async () => {
      storeHistory(history);
      open();
      await userEvent.setup().click(screen.getByRole("button", { name: "复制" }));
      expect(await screen.findByRole("button", { name: "已复制" })).toBeInTheDocument();
      expect(bridge.calls.filter((c) => c.cmd === "clipboard|write_text").map((c) => c.args)).toEqual([
        { text: "先算清现金流。" },
      ]);
    });

    it("says when copying failed", async () => {
      storeHistory(history);
      bridge.fail("clipboard|write_text", "no clipboard");
      open();
      await userEvent.setup().click(screen.getByRole("button", { name: "复制" }));
      expect(await screen.findByRole("button", { name: "复制失败" })).toBeInTheDocument();
    });

    it("saves the question and answer as a note", async () => {
      storeHistory(history);
      bridge.on("create_memo", { memo: {}, deduped: false });
      open();
      await userEvent.setup().click(screen.getByRole("button", { name: "存到记事" }));
      expect(await screen.findByRole("button", { name: "已存到记事" })).toBeInTheDocument();
      expect(bridge.calls.filter((c) => c.cmd === "create_memo").map((c) => c.args)).toEqual([
        {
          uid: "u-1",
          content: "【我】：要不要辞职\n\n【Vantu】：先算清现金流。",
          intentType: "note",
          dueDate: null,
          goalId: null,
        },
      ]);
    });

    it.each([
      ["a need-login failure goes to sign-in", "[NEED_LOGIN] 请先登录", null],
      ["another failure shows on the button", "[RATE_LIMIT] 太频繁", "[RATE_LIMIT] 太频繁"],
    ])("%s", async (_, failure, label) => {
      storeHistory(history);
      bridge.fail("create_memo", failure);
      open();
      await userEvent.setup().click(screen.getByRole("button", { name: "存到记事" }));
      if (label) {
        expect(await screen.findByRole("button", { name: label })).toBeInTheDocument();
        expect(uiStore.getState().isLoginPanelOpen).toBe(false);
      } else {
        await waitFor(() => expect(uiStore.getState().isLoginPanelOpen).toBe(true));
        expect(uiStore.getState().resumePanelAfterAuth).toBe("chat");
      }
    });

    it("offers sign-in instead of saving while signed out", async () => {
      resetStores(null);
      storeHistory(history);
      open();
      expect(screen.queryByRole("button", { name: "存到记事" })).toBeNull();
      await userEvent.setup().click(screen.getByRole("link", { name: "去登录" }));
      expect(uiStore.getState()).toMatchObject({ isLoginPanelOpen: true, resumePanelAfterAuth: "chat" });
    });
  });

  it("survives junk in storage and a 100 KB reply", async () => {
    sessionStorage.setItem(CHAT_SESSION_KEY, "[1,{\"role\":\"user\"},{\"role\":\"assistant\",\"content\":\"ok\",\"actions\":\"x\"}]");
    const long = "长".repeat(100_000);
    bridge.on("chat_with_ai", { ok: true, reply: long, actions: "not a list" });
    open();
    expect(screen.getByText("ok")).toBeInTheDocument();
    fireEvent.change(composer(), { target: { value: "[a-z]*(" } });
    fireEvent.keyDown(composer(), { key: "Enter" });
    await waitFor(() => expect(stored().at(-1)?.content).toBe(long));
    expect(stored()).toEqual([
      { role: "assistant", content: "ok" },
      { role: "user", content: "[a-z]*(" },
      { role: "assistant", content: long },
    ]);
  });
});
