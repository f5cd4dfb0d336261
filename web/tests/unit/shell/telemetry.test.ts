import { logPanelView, logSearch, logSiteOpen, logToolUse, searchLogTarget, trackUserAction } from "@/shell/telemetry";
import { installFakeBridge, removeFakeBridge, resetStores, testUser, type FakeBridge } from "../fakeBridge";

describe("usage log", () => {
  let bridge: FakeBridge;
  let clock = Date.parse("2026-11-02T09:00:00Z");
  const logged = () => bridge.calls.filter((c) => c.cmd === "log_user_action").map((c) => c.args);
  // Each test starts far from the last, so entries of earlier tests never throttle it.
  beforeEach(() => {
    vi.useFakeTimers();
    clock += 3_600_000;
    vi.setSystemTime(clock);
    bridge = installFakeBridge();
    resetStores(testUser);
  });
  afterEach(() => {
    vi.useRealTimers();
    removeFakeBridge();
  });

  it("sends uid, action, target and metadata, with null target and empty metadata when absent", () => {
    trackUserAction("open_memo");
    trackUserAction("voice_intent", "search", { query: "天气" });
    expect(logged()).toEqual([
      { uid: "u-1", action: "open_memo", target: null, metadata: {} },
      { uid: "u-1", action: "voice_intent", target: "search", metadata: { query: "天气" } },
    ]);
  });

  it("drops a repeat of the same action and target within 2 seconds", () => {
    logPanelView("tools");
    vi.advanceTimersByTime(500);
    logPanelView("news");
    vi.advanceTimersByTime(500);
    logPanelView("tools");
    vi.advanceTimersByTime(999);
    logPanelView("tools");
    vi.advanceTimersByTime(1);
    logPanelView("tools");
    expect(logged().map((a) => a.target)).toEqual(["tools", "news", "tools"]);
  });

  it("throttles a failed entry too", async () => {
    bridge.fail("log_user_action", "云函数请求失败");
    const warn = vi.spyOn(console, "warn").mockImplementation(() => {});
    trackUserAction("tool_use", "json");
    await vi.advanceTimersByTimeAsync(0);
    trackUserAction("tool_use", "json");
    expect(logged()).toHaveLength(1);
    expect(warn).toHaveBeenCalledWith("[logUserAction]", "云函数请求失败");
    warn.mockRestore();
  });

  it("logs nothing and sends no command with nobody signed in", () => {
    resetStores(null);
    logPanelView("chat");
    logSearch("天气");
    trackUserAction("open_memo");
    expect(bridge.calls).toEqual([]);
  });

  it.each([
    ["category", "nav"],
    ["news", "news"],
    ["tools", "tools"],
    ["memo", "memo"],
    ["chat", "chat"],
    ["none", undefined],
  ] as const)("logs a view of %s as %s", (panel, target) => {
    logPanelView(panel);
    expect(logged()[0]?.target).toBe(target);
  });

  it("logs a tool by its trimmed id and never an empty one", () => {
    logToolUse("  ");
    logToolUse(" qr-code ");
    expect(logged()).toMatchObject([{ action: "tool_use", target: "qr-code" }]);
  });

  it.each([
    ["site-42", "https://www.example.com/a", "site-42"],
    ["", "https://WWW.Example.com/path", "example.com"],
    [null, "https://docs.example.org", "docs.example.org"],
    [" ", "https://wwwx.example.org", "wwwx.example.org"],
    ["", "not a url", undefined],
  ])("logs a site opened with id %j at %s as %s", (id, url, target) => {
    logSiteOpen(id, url);
    expect(logged()[0]?.target).toBe(target);
    if (target) expect(logged()[0].action).toBe("open_website");
  });
});

describe("search privacy filter", () => {
  it.each([
    ["  翻译  ", "翻译"],
    ["json 格式化", "json 格式化"],
    ["", null],
    ["   ", null],
    ["a".repeat(40), "a".repeat(40)],
    ["a".repeat(41), null],
    ["汉".repeat(41), null],
    ["l2-1034", null],
    ["L3-abc", null],
    ["l4-abc", "l4-abc"],
    ["怎么做。", null],
    ["how?", null],
    ["好！", null],
    ["联系 ada.l+x@Mail.Example.CN", null],
    ["ada@localhost", "ada@localhost"],
    ["138-0013-8000", null],
    ["电话 139 1234 5678", null],
    ["12345678901", "12345678901"],
    ["订单 1380013800", "订单 1380013800"],
  ])("%j → %j", (query, expected) => {
    expect(searchLogTarget(query)).toBe(expected);
  });
});
