import { fetchNews, fetchNewsExplanation, fetchNewspaperEdition } from "@/news/newsCommands";
import { fetchNewsDetail } from "@/news/newsDetailCommand";
import { installFakeBridge, removeFakeBridge, type FakeBridge } from "../fakeBridge";
import { newsItem } from "./newsFixtures";

describe("news command wrappers", () => {
  let bridge: FakeBridge;
  beforeEach(() => {
    bridge = installFakeBridge();
  });
  afterEach(removeFakeBridge);

  it.each([
    ["nothing", {}, { limit: 80 }],
    ["limit 250", { limit: 250 }, { limit: 100 }],
    ["limit 0.5", { limit: 0.5 }, { limit: 1 }],
    ["limit 7.9", { limit: 7.9 }, { limit: 7 }],
    ["limit -3", { limit: -3 }, { limit: 1 }],
    ["limit NaN", { limit: Number.NaN }, { limit: 80 }],
    ["skipRelated false", { skipRelated: false }, { limit: 80 }],
    ["skipRelated true", { skipRelated: true }, { limit: 80, skipRelated: true }],
    ["empty texts", { region: "", editionDate: "  ", edition: "", uid: " " }, { limit: 80 }],
    [
      "every member",
      { region: " cn ", editionDate: " 2026-10-16 ", edition: "morning", uid: " u-1 ", occupations: [], topics: ["ai"] },
      { limit: 80, region: " cn ", editionDate: "2026-10-16", edition: "morning", uid: "u-1", occupations: [], topics: ["ai"] },
    ],
  ])("fetchNews with %s", async (_name, options, args) => {
    bridge.on("get_news", { items: [] });
    await fetchNews(options);
    expect(bridge.calls).toEqual([{ cmd: "get_news", args }]);
  });

  it.each([
    [undefined, null],
    ["  ", null],
    [" 2026-10-16 ", "2026-10-16"],
  ])("fetchNewspaperEdition(%j) sends editionDate %j", async (date, sent) => {
    await fetchNewspaperEdition(date);
    expect(bridge.calls).toEqual([{ cmd: "get_newspaper_edition", args: { editionDate: sent } }]);
  });

  it("fetchNewsExplanation sends the trimmed id and null for what is missing", async () => {
    bridge.on("explain_news", { what: "w" });
    await expect(fetchNewsExplanation(" n1 ")).resolves.toEqual({ what: "w" });
    await fetchNewsExplanation(42, "u-1", [{ id: "g" }], ["developer"]);
    expect(bridge.calls.map((c) => c.args)).toEqual([
      { id: "n1", uid: null, goals: null, occupations: null },
      { id: "42", uid: "u-1", goals: [{ id: "g" }], occupations: ["developer"] },
    ]);
  });

  it("fetchNewsDetail answers the item and sends only what is given", async () => {
    const item = newsItem("n1");
    bridge.on("get_news_detail", { item });
    await expect(fetchNewsDetail(" n1 ")).resolves.toEqual(item);
    await fetchNewsDetail("n1", " 2026-10-16 ", "evening");
    await fetchNewsDetail("n1", " ", "");
    expect(bridge.calls.map((c) => c.args)).toEqual([
      { id: "n1" },
      { id: "n1", editionDate: "2026-10-16", edition: "evening" },
      { id: "n1" },
    ]);
  });

  it.each([
    ["fetchNewsExplanation", () => fetchNewsExplanation("  ")],
    ["fetchNewsDetail", () => fetchNewsDetail(null)],
  ])("%s refuses a blank id with an Error before invoking", async (_name, call) => {
    const failure = await call().catch((e: unknown) => e);
    expect(failure).toBeInstanceOf(Error);
    expect((failure as Error).message).toBe("资讯 id 不能为空");
    expect(bridge.calls).toEqual([]);
  });

  it("passes a command's failure on as its string", async () => {
    bridge.fail("get_news", "云函数请求失败 (getNews): offline");
    await expect(fetchNews()).rejects.toBe("云函数请求失败 (getNews): offline");
  });
});
