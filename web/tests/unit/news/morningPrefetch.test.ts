import { prefetchMorningNews as prefetchFromShell } from "@/news";
import { morningPrefetchKey, morningProfileKey, prefetchMorningNews } from "@/news/morningPrefetch";
import { installFakeBridge, removeFakeBridge, type FakeBridge } from "../fakeBridge";
import { newsItem, newsList } from "./newsFixtures";

const NOW = new Date("2026-10-16T04:00:00Z").getTime();
const request = { uid: "u-1", occupations: ["b", "a"], topics: [] as string[], languagePreference: "zh" };
const KEY = "news_morning_v3_zh_2026-10-16_u-1_a,b|_morning";
const result = newsList([newsItem("n1")], { related: [newsItem("r1")], world: null });

describe("prefetchMorningNews", () => {
  let bridge: FakeBridge;
  let info: ReturnType<typeof vi.spyOn>;
  let warn: ReturnType<typeof vi.spyOn>;
  beforeEach(() => {
    vi.useFakeTimers({ now: NOW, toFake: ["Date"] });
    sessionStorage.clear();
    bridge = installFakeBridge();
    bridge.on("get_news", result);
    info = vi.spyOn(console, "info").mockImplementation(() => {});
    warn = vi.spyOn(console, "warn").mockImplementation(() => {});
  });
  afterEach(() => {
    removeFakeBridge();
    vi.restoreAllMocks();
    vi.useRealTimers();
  });

  it.each([
    [["b", "a"], [], "a,b|"],
    [["x"], ["z", "B", "a"], "x|B,a,z"],
    [[], [], "|"],
  ])("the profile key of %j and %j is %j", (occupations, topics, key) => {
    expect(morningProfileKey(occupations, topics)).toBe(key);
  });

  it("keys anonymous users as anon", () => {
    expect(morningPrefetchKey("en", "2026-10-16", "", "|")).toBe("news_morning_v3_en_2026-10-16_anon_|_morning");
  });

  it("fetches the morning list for the user and stores it under its key", async () => {
    await prefetchMorningNews(request);
    expect(bridge.calls).toEqual([
      {
        cmd: "get_news",
        args: { limit: 80, editionDate: "2026-10-16", edition: "morning", uid: "u-1", occupations: ["b", "a"], topics: [] },
      },
    ]);
    expect(JSON.parse(sessionStorage.getItem(KEY)!)).toEqual({
      languagePreference: "zh",
      editionDate: "2026-10-16",
      edition: "morning",
      uid: "u-1",
      profileKey: "a,b|",
      result,
      cachedAt: NOW,
    });
    expect(info).toHaveBeenCalledWith("[news] prefetch done", {
      fetchMs: 0,
      related: 1,
      world: 0,
      occupations: ["b", "a"],
      topics: [],
    });
  });

  it("is what the shell calls, through the module loaded on first use", async () => {
    await expect(prefetchFromShell(request)).resolves.toBeUndefined();
    expect(bridge.names()).toEqual(["get_news"]);
    expect(sessionStorage.getItem(KEY)).not.toBeNull();
  });

  it("skips the request while the entry is younger than 30 minutes", async () => {
    await prefetchMorningNews(request);
    vi.setSystemTime(NOW + 1_799_999);
    await prefetchMorningNews(request);
    expect(bridge.calls).toHaveLength(1);
    expect(info).toHaveBeenLastCalledWith("[news] prefetch skip fresh cache", { totalMs: 0 });
    vi.setSystemTime(NOW + 1_800_000);
    await prefetchMorningNews(request);
    expect(bridge.calls).toHaveLength(2);
  });

  it.each([
    ["not JSON", "{"],
    ["another user inside", JSON.stringify({ languagePreference: "zh", editionDate: "2026-10-16", edition: "morning", uid: "u-2", profileKey: "a,b|", result, cachedAt: NOW })],
    ["items not a list", JSON.stringify({ languagePreference: "zh", editionDate: "2026-10-16", edition: "morning", uid: "u-1", profileKey: "a,b|", result: { items: {} }, cachedAt: NOW })],
    ["no cachedAt", JSON.stringify({ languagePreference: "zh", editionDate: "2026-10-16", edition: "morning", uid: "u-1", profileKey: "a,b|", result })],
  ])("does not count an entry that is %s", async (_name, stored) => {
    sessionStorage.setItem(KEY, stored);
    await prefetchMorningNews(request);
    expect(bridge.calls).toHaveLength(1);
  });

  it("only warns on a failure and never rejects", async () => {
    bridge.fail("get_news", "云函数请求失败 (getNews): offline");
    await expect(prefetchMorningNews(request)).resolves.toBeUndefined();
    expect(warn).toHaveBeenCalledWith("[news] prefetch failed", { totalMs: 0, error: "云函数请求失败 (getNews): offline" });
    expect(sessionStorage.getItem(KEY)).toBeNull();
  });

  it("still fetches when session storage throws on every use", async () => {
    const refuse = () => {
      throw new DOMException("denied", "SecurityError");
    };
    vi.spyOn(Storage.prototype, "getItem").mockImplementation(refuse);
    vi.spyOn(Storage.prototype, "setItem").mockImplementation(refuse);
    await expect(prefetchMorningNews(request)).resolves.toBeUndefined();
    expect(bridge.calls).toHaveLength(1);
    expect(info).toHaveBeenCalledWith("[news] prefetch done", expect.objectContaining({ related: 1 }));
  });
});
