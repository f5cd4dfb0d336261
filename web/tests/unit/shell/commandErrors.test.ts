import { invokeCommand } from "@/shell/invokeCommand";
import { commandErrorMessage, networkErrorText } from "@/shell/commandErrors";
import { installFakeBridge, removeFakeBridge } from "../fakeBridge";

describe("commandErrorMessage", () => {
  it.each([
    // coded texts answer by their code
    ["[NEED_LOGIN] 会话已过期", "请先登录"],
    ["[NEED_LOGIN]", "请先登录"],
    ["[BAD_INPUT]", "填写内容不符合要求"],
    ["[BAD_INPUT] 名称太长", "名称太长"],
    ["[BAD_CATEGORY] whatever", "请选择有效的三级分类"],
    ["[ALREADY_EXISTS] x", "站内已收录这个网站"],
    ["[PENDING] x", "你已提交过这个网站，正在审核中"],
    ["[UNDER_REVIEW] x", "这个网站已有其他用户提交，正在审核中"],
    ["[BAD_URL]", "请输入有效的网址"],
    ["[BAD_URL] 网址不能是内网地址", "网址不能是内网地址"],
    ["[RATE_LIMIT]", "操作太频繁，请稍后再试"],
    ["[RATE_LIMIT] 每分钟最多 5 次", "每分钟最多 5 次"],
    ["[UNKNOWN] 云函数返回失败", "云函数返回失败"],
    ["[UNKNOWN]", "操作失败，请稍后再试"],
    ["[SOME_NEW_CODE]   第一行\n第二行", "第一行\n第二行"],
    // a coded text that mentions the network is still answered by its code
    ["[UNKNOWN] network timeout while saving", "network timeout while saving"],
    // no code: a digit or lower-case letter inside the brackets
    ["[ERR2] 出了点问题", "[ERR2] 出了点问题"],
    ["[need_login] 请先登录", "[need_login] 请先登录"],
    ["[Oops] fetch failed", networkErrorText],
    // plain texts are shown as they are
    ["  名称不能为空  ", "名称不能为空"],
    ["请先登录", "请先登录"],
  ])("%j → %j", (failure, expected) => {
    expect(commandErrorMessage(failure)).toBe(expected);
  });

  it.each([
    "云函数 HTTP 错误 (getMemos): status=502 Bad Gateway, body=",
    "云函数请求失败 (getNews): connection refused",
    "读取云函数响应失败 (x): eof",
    "云函数响应不是合法 JSON (x): expected value; body=<html>",
    "PostgREST HTTP 错误 (website_recents): status=500",
    "postgrest 请求失败 (t): dns",
    "Auth 请求失败: 超时",
    "AUTH 请求失败",
    "error sending request for url (https://x)",
    "ERROR SENDING REQUEST",
  ])("transport failure %j reads as the network sentence", (text) => {
    expect(commandErrorMessage(text)).toBe(networkErrorText);
  });

  it.each(["Failed to FETCH", "a NetWork hiccup", "request Timeout after 30s", "TypeError: fetch failed"])(
    "uncoded text with a network word %j reads as the network sentence",
    (text) => {
      expect(commandErrorMessage(text)).toBe(networkErrorText);
      expect(commandErrorMessage(new Error(text))).toBe(networkErrorText);
    },
  );

  it.each([
    ["empty string", ""],
    ["spaces", "   \n "],
    ["undefined", undefined],
    ["null", null],
    ["error without message", new Error("")],
  ])("%s yields the generic sentence", (_label, failure) => {
    expect(commandErrorMessage(failure)).toBe("操作失败，请稍后再试");
  });

  it("reads error objects by their message and other values as text", () => {
    expect(commandErrorMessage(new Error("请先登录"))).toBe("请先登录");
    expect(commandErrorMessage(404)).toBe("404");
    expect(commandErrorMessage({ toString: () => "[BAD_INPUT] 太短" })).toBe("太短");
  });
});

describe("invokeCommand", () => {
  afterEach(removeFakeBridge);

  it("sends an empty argument object when none is given and resolves with the answer", async () => {
    const bridge = installFakeBridge();
    bridge.on("settings_ping", "pong");
    await expect(invokeCommand("settings_ping")).resolves.toBe("pong");
    expect(bridge.calls).toEqual([{ cmd: "settings_ping", args: {} }]);
  });

  it("rejects with the command's error string itself", async () => {
    const bridge = installFakeBridge();
    bridge.fail("get_memos", "[NEED_LOGIN] 请先登录");
    const failure = await invokeCommand("get_memos", { uid: "u" }).catch((e: unknown) => e);
    expect(failure).toBe("[NEED_LOGIN] 请先登录");
    expect(bridge.calls[0].args).toEqual({ uid: "u" });
  });

  it("leaves out members whose value is undefined", async () => {
    const bridge = installFakeBridge();
    await invokeCommand("get_memos", { uid: "u", kind: undefined, offset: 0 });
    expect(bridge.calls[0].args).toEqual({ uid: "u", offset: 0 });
  });
});
