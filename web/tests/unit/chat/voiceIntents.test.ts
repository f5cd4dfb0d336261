import { authStore } from "@/auth/authStore";
import { cleanIntentText, parseVoiceIntent, runVoiceIntent, type VoiceIntent } from "@/chat/voiceIntents";
import { resolveSiteAlias, SITE_ALIASES } from "@/chat/siteAliases";
import { clearCatalogIndex } from "@/navigation/catalogSearch";
import { uiStore } from "@/shell/uiStore";
import { installFakeBridge, removeFakeBridge, resetStores, testUser, type FakeBridge } from "../fakeBridge";

describe("parseVoiceIntent", () => {
  it.each<[string, VoiceIntent]>([
    ["请帮我切换到资讯。", { type: "switch_category", category: "news" }],
    ["看新闻", { type: "switch_category", category: "news" }],
    ["打开工具", { type: "switch_category", category: "tools" }],
    ["切换分类", { type: "switch_category", category: "category" }],
    ["去设计网站看看", { type: "switch_category", category: "设计" }],
    ["帮我看看数据", { type: "switch_category", category: "数据" }],
    ["打开设", { type: "switch_category", category: "设计" }],
    ["看金融", { type: "switch_category", category: "财务" }],
    ["打开云", { type: "switch_category", category: "基础设施" }],
    ["帮我整理一下备忘录的优先级", { type: "open_memo" }],
    ["看看便签", { type: "open_memo" }],
    ["打开 GitHub！", { type: "open_website", target: "GitHub" }],
    ["open b站", { type: "open_website", target: "b站" }],
    ["OPEN Notion", { type: "open_website", target: "Notion" }],
    ["打开一下知乎", { type: "open_website", target: "知乎" }],
    ["打开网页推特", { type: "open_website", target: "推特" }],
    ["访问 网站 豆瓣", { type: "open_website", target: "豆瓣" }],
    ["打开下载页", { type: "open_website", target: "载页" }],
    ["去年我做了什么", { type: "open_website", target: "年我做了什么" }],
    ["搜索 原型工具", { type: "search", query: "原型工具" }],
    ["Search figma", { type: "search", query: "figma" }],
    ["找", { type: "none", text: "找" }],
    ["打开", { type: "none", text: "打开" }],
    ["打开一下", { type: "none", text: "打开一下" }],
    ["   ", { type: "none", text: "" }],
    ["。！？", { type: "none", text: "" }],
    ["这周是不是瞎忙？！…", { type: "none", text: "这周是不是瞎忙" }],
    ["我该先做 A，还是 B？", { type: "none", text: "我该先做 A，还是 B" }],
    ["(.*)+[ 正则 ]?", { type: "none", text: "(.*)+[ 正则 ]" }],
  ])("%s", (text, intent) => {
    expect(parseVoiceIntent(text)).toEqual(intent);
  });

  it("removes only the closing run of punctuation", () => {
    expect(cleanIntentText("  好，再想想。。!?… ")).toBe("好，再想想");
  });
});

describe("resolveSiteAlias", () => {
  it.each([
    ["Stack Overflow", "https://stackoverflow.com/"],
    [" GitHub ", "https://github.com/"],
    ["B站", "https://www.bilibili.com/"],
    ["X", "https://x.com/"],
    ["微信", "https://web.wechat.com/"],
    ["", null],
    ["constructor", null],
    ["github.com", null],
  ])("%s", (target, address) => {
    expect(resolveSiteAlias(target)).toBe(address);
  });

  it("holds 40 lower-case keys without spaces leading to 26 https home pages", () => {
    const keys = Object.keys(SITE_ALIASES);
    expect(keys).toHaveLength(40);
    for (const key of keys) expect(key).toBe(key.toLowerCase().replace(/\s/g, ""));
    const homes = new Set(Object.values(SITE_ALIASES));
    expect(homes.size).toBe(26);
    for (const home of homes) expect(new URL(home)).toMatchObject({ protocol: "https:", pathname: "/" });
  });
});

describe("runVoiceIntent", () => {
  let bridge: FakeBridge;
  const calls = (cmd: string) => bridge.calls.filter((c) => c.cmd === cmd).map((c) => c.args);
  let clock = Date.parse("2026-12-13T10:00:00Z");

  beforeEach(() => {
    // The usage log drops repeats within 2 s: every case starts later than the one before.
    vi.useFakeTimers({ toFake: ["Date"] });
    clock += 60_000;
    vi.setSystemTime(clock);
    localStorage.clear();
    resetStores(testUser);
    clearCatalogIndex();
    bridge = installFakeBridge();
  });
  afterEach(() => {
    removeFakeBridge();
    vi.useRealTimers();
  });

  const run = (text: string, uid: string | null = "u-1") => runVoiceIntent(parseVoiceIntent(text), uid);

  it.each([
    ["请帮我切换到资讯。", "news", "[已执行] 切换到资讯", { panel: "news" }],
    ["看新闻", "news", "[已执行] 切换到资讯", { panel: "news" }],
    ["打开工具", "tools", "[已执行] 切换到工具", { panel: "tools" }],
    ["切换分类", "category", "[已执行] 切换到分类", { panel: "category" }],
    ["去设计网站看看", "category", "[已执行] 切换到设计", { categoryId: "svc-design", name: "设计" }],
    ["帮我看看数据", "category", "[已执行] 切换到数据", { categoryId: "svc-data", name: "数据" }],
    ["看金融", "category", "[已执行] 切换到财务", { categoryId: "svc-fin", name: "财务" }],
    ["打开云", "category", "[已执行] 切换到基础设施", { categoryId: "svc-infra", name: "基础设施" }],
  ])("%s opens %s", async (text, panel, toast, metadata) => {
    await expect(run(text)).resolves.toEqual({ ok: true, toast });
    expect(uiStore.getState().activePanel).toBe(panel);
    expect(calls("log_user_action")).toEqual([{ uid: "u-1", action: "voice_intent", target: "switch_category", metadata }]);
    expect(calls("search_websites")).toEqual([]);
  });

  it("opens the memo panel and logs it", async () => {
    await expect(run("帮我整理一下备忘录的优先级")).resolves.toEqual({ ok: true, toast: "[已执行] 打开便签" });
    expect(uiStore.getState().activePanel).toBe("memo");
    expect(calls("log_user_action")).toEqual([{ uid: "u-1", action: "voice_intent", target: "open_memo", metadata: {} }]);
  });

  it("logs nothing while nobody is signed in", async () => {
    authStore.setState({ user: null });
    await expect(run("看新闻", null)).resolves.toEqual({ ok: true, toast: "[已执行] 切换到资讯" });
    expect(bridge.calls).toEqual([]);
  });

  it.each([
    ["打开 GitHub！", "https://github.com/", "GitHub", "github.com"],
    ["open b站", "https://www.bilibili.com/", "b站", "bilibili.com"],
    ["打开一下知乎", "https://www.zhihu.com/", "知乎", "zhihu.com"],
    ["打开网页推特", "https://x.com/", "推特", "x.com"],
  ])("%s opens the aliased site without a search", async (text, url, target, host) => {
    await expect(run(text)).resolves.toEqual({ ok: true, toast: `[已执行] 打开 ${target}` });
    expect(calls("opener|open_url")).toEqual([{ url }]);
    expect(calls("search_websites")).toEqual([]);
    expect(calls("log_user_action")).toEqual([{ uid: "u-1", action: "open_website", target: host, metadata: {} }]);
    expect(calls("upsert_website_recent")).toEqual([
      {
        uid: "u-1",
        website: { websiteId: null, url, name: target, icon: "", category: null, occupations: [] },
      },
    ]);
  });

  it("opens the first hit of a directory search and records it", async () => {
    bridge.on("search_websites", {
      source: "db",
      items: [
        { id: "w-7", name: "", url: "https://dl.example.com/", icon: "i.png", category: "l3-x" },
        { id: "w-8", name: "Other", url: "https://other.example.com/" },
      ],
    });
    await expect(run("打开下载页")).resolves.toEqual({ ok: true, toast: "[已执行] 打开 载页" });
    expect(calls("search_websites")).toEqual([{ query: "载页", uid: "u-1" }]);
    expect(calls("opener|open_url")).toEqual([{ url: "https://dl.example.com/" }]);
    expect(calls("log_user_action")).toEqual([{ uid: "u-1", action: "open_website", target: "w-7", metadata: {} }]);
    expect(calls("upsert_website_recent")).toEqual([
      {
        uid: "u-1",
        website: {
          websiteId: "w-7",
          url: "https://dl.example.com/",
          name: "https://dl.example.com/",
          icon: "i.png",
          category: "l3-x",
          occupations: [],
        },
      },
    ]);
  });

  it("names the site by its directory name", async () => {
    bridge.on("search_websites", { source: "db", items: [{ id: "w-1", name: "豆瓣读书", url: "https://book.example/" }] });
    await expect(run("去 读书")).resolves.toEqual({ ok: true, toast: "[已执行] 打开 豆瓣读书" });
  });

  it.each([
    ["no hit", () => ({ source: "db", items: [] })],
    ["a first hit without address", () => ({ source: "db", items: [{ id: "w-1", name: "x", url: "" }, { id: "w-2", url: "https://b/" }] })],
    [
      "a failed search",
      () => {
        throw "云函数请求失败 (searchWebsites): refused";
      },
    ],
  ])("去年我做了什么 with %s is not found and opens nothing", async (_, answer) => {
    const errors = vi.spyOn(console, "error").mockImplementation(() => {});
    bridge.on("search_websites", answer);
    await expect(run("去年我做了什么", null)).resolves.toEqual({ ok: false, toast: "[未找到] 试试手动搜索" });
    expect(calls("search_websites")).toEqual([{ query: "年我做了什么", uid: "u-1" }]);
    expect(calls("opener|open_url")).toEqual([]);
    expect(calls("upsert_website_recent")).toEqual([]);
    if (_ === "a failed search") expect(errors).toHaveBeenCalledWith("[voice] open_website failed", "云函数请求失败 (searchWebsites): refused");
    errors.mockRestore();
  });

  it("hands a search to the navigation panel without logging", async () => {
    await expect(run("搜索 原型工具")).resolves.toEqual({ ok: true, toast: "[已执行] 搜索 原型工具" });
    expect(uiStore.getState()).toMatchObject({ activePanel: "category", voiceSearchQuery: "原型工具" });
    expect(bridge.calls).toEqual([]);
  });

  it("does nothing for a text that is no command", async () => {
    await expect(run("找")).resolves.toEqual({ ok: true });
    expect(uiStore.getState().activePanel).toBe("none");
    expect(bridge.calls).toEqual([]);
  });
});
