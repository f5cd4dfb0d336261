import { composeLiveEdition, placementOf, sourceSections } from "@/news/liveComposer";
import type { NewsItem } from "@/news/newsTypes";
import { longSummary, newsItem, newsList } from "./newsFixtures";

const compose = (items: NewsItem[], more = {}) => composeLiveEdition(newsList(items, more), "2026-10-16");
const place = (fields: Partial<NewsItem>, title = "普通标题", summary = "") => placementOf(newsItem("x", fields), title, summary);

describe("composeLiveEdition", () => {
  it("keeps the source table's 31 sources in its order", () => {
    expect(sourceSections).toHaveLength(31);
    expect(sourceSections.findIndex(([s]) => s === "TechCrunch")).toBeLessThan(
      sourceSections.findIndex(([s]) => s === "TechCrunch Startups"),
    );
  });

  it.each([
    ["an exact source", { sourceName: " TechCrunch Startups " }, "venture"],
    ["a source containing TechCrunch before TechCrunch Startups", { sourceName: "TechCrunch Startups Weekly" }, "tech"],
    ["a source containing a macro name", { sourceName: "Reuters Business 中文" }, "macro"],
    ["Bloomberg Markets exactly", { sourceName: "Bloomberg Markets" }, "macro"],
    ["a listed source, never the category", { sourceName: "Aeon", category: "product" }, "philosophy"],
    ["product in any case", { sourceName: "某博客", category: " PRODUCT " }, "indie"],
    ["a category", { category: "Finance" }, "macro"],
    ["category ai", { category: "ai" }, "tech"],
    ["an unknown category falls to keywords", { category: "misc" }, "tech"],
  ])("places %s", (_name, fields, section) => {
    expect(place(fields)).toBe(section);
  });

  it("a product item is an indie project even with venture words in its title", () => {
    expect(place({ category: "Product" }, "完成亿元融资")).toBe("indie");
  });

  it.each([
    ["独立开发者的新应用完成融资", "indie"],
    ["Built by an INDIE HACKER", "indie"],
    ["公司完成 B 轮融资", "venture"],
    ["Startup raises SERIES c", "venture"],
    ["Series G is not a series", "tech"],
    ["关于存在主义的讨论，量子", "philosophy"],
    ["量子计算新突破，美联储", "science"],
    ["PMI 回升", "macro"],
    ["新手机发布", "tech"],
  ])("keywords place %j in %s, tried indie, venture, philosophy, science, macro", (title, section) => {
    expect(place({}, title)).toBe(section);
  });

  it("tests keywords on the summary too", () => {
    expect(place({}, "普通标题", "公司宣布收购")).toBe("venture");
  });

  it("merges related, world and items, dropping blank ids and later repeats", () => {
    const result = compose([newsItem("a"), newsItem("b", { title: "items 的 b" }), newsItem("  ")], {
      related: [newsItem("b", { title: "related 的 b" })],
      world: [newsItem(" c ")],
    });
    expect(result.articles.map((a) => a.id)).toEqual(["live-b", "live-c", "live-a"]);
    expect(result.articles[0].title).toBe("related 的 b");
    expect(result.articles[1].newsItemId).toBe("c");
  });

  it("works out each article's texts", () => {
    const item = newsItem("n1", {
      title: "  ",
      titleZh: " 中文标题 ",
      summary: "summary",
      summaryZh: " 中文摘要 ",
      sourceName: " ",
      url: " https://a.example/1 ",
      ttsUrl: "https://a.example/1.mp3",
      aiExplanation: {
        what: "",
        why: " 因为 ",
        soWhatNext: null,
        openQuestions: [],
        implications: [],
        matchedGoals: [],
        watch: [],
        irrelevanceNote: "",
        promptVersion: "v3",
        facts: " 事实 ",
        background: "背景",
        details: "",
        model: "",
        reading: [],
      },
    });
    const [article] = compose([item]).articles;
    expect(article).toEqual({
      id: "live-n1",
      newsItemId: "n1",
      section: "tech",
      tier: "headline",
      title: "中文标题",
      summary: "中文摘要",
      source: "未知来源",
      url: "https://a.example/1",
      explanation: { what: "事实", why: "因为", soWhatNext: "", promptVersion: "v3" },
      ttsUrl: "https://a.example/1.mp3",
      ttsTextHash: null,
    });
  });

  it("leaves out an empty summary, names an untitled item and has no explanation without texts", () => {
    const empty = { what: " ", why: null, soWhatNext: "", facts: "", background: "", details: "" };
    const [article] = compose([newsItem("n1", { title: "", aiExplanation: empty as never })]).articles;
    expect(article.title).toBe("无标题");
    expect("summary" in article).toBe(false);
    expect(article.explanation).toBeNull();
  });

  it("turns indie items into projects, described by the title when there is no summary", () => {
    const result = compose([
      newsItem("p1", { category: "product", summary: "一个小工具" }),
      newsItem("p2", { category: "product", title: "另一个工具" }),
    ]);
    expect(result.articles).toEqual([]);
    expect(result.indieProjects).toEqual([
      { id: "indie-p1", title: "标题 p1", description: "一个小工具", source: "未知来源", url: "https://news.example.com/p1", newsItemId: "p1" },
      { id: "indie-p2", title: "另一个工具", description: "另一个工具", source: "未知来源", url: "https://news.example.com/p2", newsItemId: "p2" },
    ]);
  });

  it("makes three features per section, then briefs, and the first article the headline when none is marked", () => {
    const items = ["a", "b", "c", "d"].map((id) => newsItem(id, { summary: longSummary() }));
    const tiers = compose([...items, newsItem("short", { summary: longSummary(39) })]).articles.map((a) => a.tier);
    expect(tiers).toEqual(["headline", "feature", "feature", "brief", "brief"]);
  });

  it("counts the summary in UTF-16 units for a feature", () => {
    // 20 characters outside the BMP are 40 units.
    const [, second] = compose([newsItem("h", { isHeadline: true }), newsItem("s", { summary: "😀".repeat(20) })]).articles;
    expect(second.tier).toBe("feature");
  });

  it("gives the headline to the first marked item only, world bucket included", () => {
    const result = compose([
      newsItem("a", { summary: longSummary() }),
      newsItem("w", { bucket: "world" }),
      newsItem("h", { isHeadline: true, summary: longSummary() }),
    ]);
    expect(result.articles.map((a) => [a.id, a.tier])).toEqual([
      ["live-a", "feature"],
      ["live-w", "headline"],
      ["live-h", "feature"],
    ]);
  });

  it("sets the philosophy placeholder only without philosophy articles", () => {
    expect(compose([newsItem("a")]).philosophyPlaceholder).toBe("本周精品，稍后见");
    expect(compose([newsItem("a", { sourceName: "Aeon" })]).philosophyPlaceholder).toBeNull();
    expect(compose([])).toEqual({
      editionDate: "2026-10-16",
      status: "live-feed",
      philosophyPlaceholder: "本周精品，稍后见",
      composerVersion: "news-to-newspaper-v1",
      articles: [],
      indieProjects: [],
    });
  });

  it("reads a reply with missing or malformed lists as empty", () => {
    expect(composeLiveEdition(null, "2026-10-16").articles).toEqual([]);
    expect(composeLiveEdition({ items: "x" as never, related: [null as never, 5 as never] }, "2026-10-16").articles).toEqual([]);
  });
});
