import { chatCommand } from "@/chat/chatCommand";
import { chatErrorText } from "@/chat/chatErrorText";
import { CHAT_SESSION_KEY, loadChatHistory, saveChatHistory } from "@/chat/chatHistory";
import { noteTextFromReply } from "@/chat/ReplyTools";
import { installFakeBridge, removeFakeBridge, type FakeBridge } from "../fakeBridge";

describe("chatErrorText", () => {
  it.each<[string, unknown, string]>([
    ["a coded need-login", "[NEED_LOGIN] 请先登录", "先登录才能继续聊"],
    ["need-login inside an Error", new Error("请先登录后再试"), "先登录才能继续聊"],
    ["the empty-content check", "消息内容不能为空", "消息内容不能为空"],
    ["a coded message drops its code", "[RATE_LIMIT] 太频繁", "太频繁"],
    ["a bracketed Chinese text", "[服务繁忙]", "服务繁忙"],
    ["only one bracket pair goes", "[[忙]]", "[忙]"],
    ["a status text", "云函数 HTTP 错误 (chatWithAI): status=503, body=busy", "网络开小差了，稍后再试"],
    ["a three-digit number standing alone", "服务 500 了", "网络开小差了，稍后再试"],
    ["four digits are no status", "第 2026 年的目标不清楚", "第 2026 年的目标不清楚"],
    ["a technical word in any case", "云函数请求失败 (chatWithAI): ERROR sending Request", "网络开小差了，稍后再试"],
    ["an exception", "解析 Exception", "网络开小差了，稍后再试"],
    ["no Chinese", "connection refused", "网络开小差了，稍后再试"],
    ["blank", "   ", "网络开小差了，稍后再试"],
    ["not a text", { message: "请先登录" }, "网络开小差了，稍后再试"],
    ["nothing", undefined, "网络开小差了，稍后再试"],
  ])("%s", (_, failure, text) => {
    expect(chatErrorText(failure)).toBe(text);
  });
});

describe("loadChatHistory and saveChatHistory", () => {
  beforeEach(() => sessionStorage.clear());

  it.each<[string, string | null, unknown[]]>([
    ["no key", null, []],
    ["junk", "{not json", []],
    ["not a list", '{"role":"user","content":"x"}', []],
    [
      "entries trimmed, bad ones dropped, actions only as a list",
      JSON.stringify([
        { role: " user ", content: "  你好 \n" },
        { role: "system", content: "x" },
        { role: "assistant", content: "   " },
        { role: 1, content: "numeric role" },
        "text",
        null,
        [1],
        { role: "assistant", content: "回复", actions: { type: "complete_todo" } },
        { role: "assistant", content: "带动作", actions: [{ type: "delete_todo", memoId: "m" }], extra: 1 },
        { role: "user", content: 42 },
      ]),
      [
        { role: "user", content: "你好" },
        { role: "assistant", content: "回复" },
        { role: "assistant", content: "带动作", actions: [{ type: "delete_todo", memoId: "m" }] },
        { role: "user", content: "42" },
      ],
    ],
  ])("%s", (_, stored, history) => {
    if (stored !== null) sessionStorage.setItem(CHAT_SESSION_KEY, stored);
    expect(loadChatHistory()).toEqual(history);
  });

  it("writes the list and removes the key for an empty one", () => {
    saveChatHistory([{ role: "user", content: "a" }]);
    expect(sessionStorage.getItem(CHAT_SESSION_KEY)).toBe('[{"role":"user","content":"a"}]');
    saveChatHistory([]);
    expect(sessionStorage.getItem(CHAT_SESSION_KEY)).toBeNull();
  });

  it("survives a storage that refuses", () => {
    const spy = vi.spyOn(Storage.prototype, "getItem").mockImplementation(() => {
      throw new Error("denied");
    });
    const set = vi.spyOn(Storage.prototype, "setItem").mockImplementation(() => {
      throw new Error("full");
    });
    expect(loadChatHistory()).toEqual([]);
    expect(() => saveChatHistory([{ role: "user", content: "a" }])).not.toThrow();
    spy.mockRestore();
    set.mockRestore();
  });
});

describe("chatCommand", () => {
  let bridge: FakeBridge;
  beforeEach(() => {
    bridge = installFakeBridge();
  });
  afterEach(removeFakeBridge);

  it.each([
    ["no messages", undefined],
    ["an empty list", []],
  ])("refuses a chat turn with %s before invoking", async (_, messages) => {
    await expect(chatCommand({ uid: "u", messages })).rejects.toThrow("消息不能为空");
    expect(bridge.calls).toEqual([]);
  });

  it.each([
    [{ action: "openingInsight", uid: " u-1 ", lastScene: "" }, { action: "openingInsight", uid: "u-1" }],
    [{ action: "endSession", uid: null, notes: ["n"] }, { action: "endSession", uid: "", notes: ["n"] }],
    [
      { uid: "u", messages: [{ role: "user" as const, content: "hi" }], lastScene: "决策" },
      { action: "chat", uid: "u", messages: [{ role: "user", content: "hi" }], lastScene: "决策" },
    ],
  ])("sends only the given members %#", async (request, args) => {
    bridge.on("chat_with_ai", { ok: true });
    await chatCommand(request);
    expect(bridge.calls).toEqual([{ cmd: "chat_with_ai", args }]);
  });
});

describe("noteTextFromReply", () => {
  it.each([
    ["", " 答案 ", "答案"],
    ["  ", "答案", "答案"],
    [" 问题 ", " 答案\n", "【我】：问题\n\n【Vantu】：答案"],
  ])("%j + %j", (question, answer, note) => {
    expect(noteTextFromReply(question, answer)).toBe(note);
  });
});

describe("one conversation per account", () => {
  it("goes when the signed-in user signs out or another account takes over, not at sign-in", async () => {
    const { authStore } = await import("@/auth/authStore");
    await import("@/chat");
    const { resetStores, testUser } = await import("../fakeBridge");
    const keep = '[{"role":"user","content":"a"}]';
    resetStores(null);
    sessionStorage.setItem(CHAT_SESSION_KEY, keep);
    authStore.setState({ user: testUser });
    expect(sessionStorage.getItem(CHAT_SESSION_KEY)).toBe(keep);
    authStore.setState({ user: { ...testUser, uid: "u-2" } });
    expect(sessionStorage.getItem(CHAT_SESSION_KEY)).toBeNull();
    sessionStorage.setItem(CHAT_SESSION_KEY, keep);
    authStore.setState({ user: null });
    expect(sessionStorage.getItem(CHAT_SESSION_KEY)).toBeNull();
  });
});
