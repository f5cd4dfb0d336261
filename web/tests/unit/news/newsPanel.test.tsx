import { act, configure, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { NewsPanel } from "@/news/NewsPanel";
import { readerParagraphs } from "@/news/newsText";
import type { EditionArticle, NewspaperEdition } from "@/news/newsTypes";
import { installFakeBridge, removeFakeBridge, resetStores, type FakeBridge } from "../fakeBridge";
import { edition, editionArticle, newsItem } from "./newsFixtures";

// The reader's paragraph split, counted: it reads the whole text, so it must not rerun per render.
vi.mock("@/news/newsText", async (importOriginal) => {
  const actual = await importOriginal<typeof import("@/news/newsText")>();
  return { ...actual, readerParagraphs: vi.fn(actual.readerParagraphs) };
});

// The panel's module loads on first use; a busy machine may take a while.
configure({ asyncUtilTimeout: 20000 });

const TODAY = "2026-10-16";
const body = (n: number) => `${"正文".repeat(n / 2)}。`;

// Noon in Shanghai on the 16th, so an edition of that day is today's.
let bridge: FakeBridge;
beforeEach(() => {
  vi.useFakeTimers({ now: new Date("2026-10-16T04:00:00Z"), toFake: ["Date"] });
  resetStores();
  bridge = installFakeBridge();
});
afterEach(() => {
  removeFakeBridge();
  vi.useRealTimers();
});

function panel() {
  return screen.getByRole("region", { name: "Vantu 日报" });
}

describe("news panel", () => {

  async function show(doc: unknown, { delayed = false } = {}) {
    bridge.on("get_newspaper_edition", { ok: true, edition: doc, delayed, requestedDate: "" });
    render(<NewsPanel />);
    await screen.findByRole("heading", { name: "Vantu 日报" });
  }

  const cards = (region: HTMLElement) =>
    within(region)
      .queryAllByRole("button", { name: /^阅读：/ })
      .map((b) => b.getAttribute("aria-label"));

  it("lays the cloud edition out: masthead, headline, sections in order, projects and footer", async () => {
    const articles: EditionArticle[] = [
      editionArticle("m-head", { section: "macro", tier: "headline" }),
      editionArticle("t-brief", { section: "tech", tier: "brief" }),
      editionArticle("t-head", { section: "tech", tier: "headline" }),
      editionArticle("t-feat", { section: "tech", tier: "feature" }),
      editionArticle("v-brief", { section: "venture", tier: "brief", source: "" }),
    ];
    await show(
      edition({
        articles,
        indieProjects: [
          { id: "p1", title: "  ", description: "看 https://x.example 这个", source: "来源", url: " HTTPS://p.example ", newsItemId: null },
          { id: "p2", title: "无协议", what: "只有 what", source: "s", url: "p.example/2", newsItemId: null },
        ],
      }),
      { delayed: true },
    );
    const p = panel();
    expect(p).toHaveTextContent("今天 · 给创业者看的一张报纸 · 今日延迟");
    expect(p).toHaveTextContent("2026年10月16日");
    expect(cards(screen.getByRole("region", { name: "头条" }))).toEqual(["阅读：文章 t-head"]);
    expect(cards(p)).not.toContain("阅读：文章 m-head");
    expect(within(p).getAllByRole("heading", { level: 3 }).map((h) => h.textContent)).toEqual([
      "产投",
      "科技创新",
      "科学",
      "哲科",
      "财经宏观",
      "创新项目",
    ]);
    expect(cards(screen.getByRole("region", { name: "科技创新" }))).toEqual(["阅读：文章 t-feat", "阅读：文章 t-brief"]);
    expect(screen.getByRole("region", { name: "哲科" }).textContent).toBe("哲科");

    const projects = screen.getByRole("region", { name: "创新项目" });
    expect(projects).toHaveTextContent("未命名项目");
    expect(projects).toHaveTextContent("看 这个");
    expect(projects).toHaveTextContent("只有 what");
    expect(within(projects).getAllByRole("button", { name: "前往源网站" })).toHaveLength(1);
    expect(p).toHaveTextContent("Vantu 日报 · 全员同一期");
  });

  it("shows no headline block without a headline, and 今日暂无入选项目 without projects", async () => {
    await show(edition({ articles: [editionArticle("a", { tier: "feature" })], philosophyPlaceholder: "哲科稍后见" }));
    expect(screen.queryByRole("region", { name: "头条" })).toBeNull();
    expect(screen.getByRole("region", { name: "创新项目" })).toHaveTextContent("今日暂无入选项目");
    expect(screen.getByRole("region", { name: "哲科" })).toHaveTextContent("哲科稍后见");
  });

  it("shows the live edition with its notes when the cloud's is stale", async () => {
    bridge.on("get_news", { items: [newsItem("n1", { title: "实时新闻" })] });
    await show(edition({ editionDate: "2026-10-01" }));
    expect(panel()).toHaveTextContent("最新资讯 · 实时汇编");
    expect(panel()).toHaveTextContent("Vantu 日报 · 最新资讯");
    expect(screen.getByRole("region", { name: "哲科" })).toHaveTextContent("本周精品，稍后见");
    expect(cards(screen.getByRole("region", { name: "头条" }))).toEqual(["阅读：实时新闻"]);
  });

  it("falls back to the sample edition with the failure in its footer", async () => {
    bridge.fail("get_newspaper_edition", "云函数请求失败 (getNewspaperEdition): offline");
    bridge.fail("get_news", "云函数请求失败 (getNews): offline");
    render(<NewsPanel />);
    expect(screen.getByText("正在摊开今日报纸…")).toBeInTheDocument();
    await screen.findByText("离线快照 · 2026-10-16 · 报纸暂时打不开");
    expect(panel()).toHaveTextContent("离线快照 · 2026-10-16");
  });

  it("renders whatever the cloud sends without throwing, markup as text", async () => {
    const huge = `${"很长的正文。".repeat(200_000)}`;
    await show({
      editionDate: 20261016,
      philosophyPlaceholder: 5,
      articles: [
        null,
        "x",
        { tier: "headline", section: "tech", title: "<img src=x onerror=alert(1)><b>粗</b>", summary: 7, explanation: "no" },
        { tier: "feature", section: "science", title: ["数组"], body: huge },
        { tier: "brief", section: "macro" },
      ],
      indieProjects: { not: "a list" },
    });
    const head = screen.getByRole("region", { name: "头条" });
    expect(within(head).getByRole("button").getAttribute("aria-label")).toBe("阅读：<img src=x onerror=alert(1)><b>粗</b>");
    expect(head.querySelector("img, b")).toBeNull();
    expect(screen.getByRole("region", { name: "科学" })).toHaveTextContent("很长的正文");
    expect(screen.getByRole("region", { name: "创新项目" })).toHaveTextContent("今日暂无入选项目");

    // The megabyte body opens in the reader: no news item id, so no fetch, and one paragraph.
    fireEvent.click(within(screen.getByRole("region", { name: "科学" })).getByRole("button"));
    await screen.findByRole("button", { name: "返回列表" });
    const reader = document.querySelector("[data-news-reader]") as HTMLElement;
    expect(reader.querySelectorAll("p")).toHaveLength(1);
    expect(reader.textContent?.length).toBeGreaterThan(huge.length);
    expect(bridge.names()).not.toContain("get_news_detail");
  });

  it("reloads as a refresh on window focus and when the document becomes visible", async () => {
    await show(edition({ editionDate: TODAY }));
    const editionCalls = () => bridge.calls.filter((c) => c.cmd === "get_newspaper_edition").length;
    expect(editionCalls()).toBe(1);
    act(() => void window.dispatchEvent(new Event("focus")));
    await waitFor(() => expect(editionCalls()).toBe(2));
    act(() => void document.dispatchEvent(new Event("visibilitychange")));
    await waitFor(() => expect(editionCalls()).toBe(3));
  });

  it("disables the refresh button while it refreshes", async () => {
    await show(edition({ editionDate: TODAY }));
    let answer!: (v: unknown) => void;
    bridge.on("get_newspaper_edition", () => new Promise((resolve) => (answer = resolve)));
    fireEvent.click(screen.getByRole("button", { name: "刷新报纸" }));
    const button = screen.getByRole("button", { name: "刷新报纸" });
    expect(button).toBeDisabled();
    expect(button).toHaveTextContent("刷新中…");
    await act(async () => answer({ ok: true, edition: edition({ editionDate: TODAY }), delayed: false }));
    expect(screen.getByRole("button", { name: "刷新报纸" })).toHaveTextContent("刷新");
    expect(screen.getByRole("button", { name: "刷新报纸" })).toBeEnabled();
  });

  it("starts the window's resize from its south edge", async () => {
    await show(edition());
    const edge = screen.getByRole("separator", { name: "调整面板高度" });
    expect(edge.getAttribute("data-resize-edge")).toBe("South");
    fireEvent.pointerDown(edge, { pointerId: 1 });
    expect(bridge.calls.filter((c) => c.cmd === "window|start_resize_dragging").map((c) => c.args)).toEqual([{ direction: "South" }]);
  });
});

describe("article reader", () => {

  async function openReader(article: EditionArticle, detail: unknown = { item: newsItem("x") }, doc?: Partial<NewspaperEdition>) {
    bridge.on("get_newspaper_edition", { ok: true, edition: edition({ editionDate: TODAY, articles: [article], ...doc }), delayed: false });
    bridge.on("get_news_detail", detail);
    render(<NewsPanel />);
    fireEvent.click(await screen.findByRole("button", { name: `阅读：${article.title}` }));
    await screen.findByRole("button", { name: "返回列表" });
  }

  const reader = () => document.querySelector("[data-news-reader]") as HTMLElement;

  it.each([
    ["a fetched text of 150 characters ending in 。", body(150), "", "fetched"],
    ["a fetched text of 150 characters without a mark, for the body", "文".repeat(150), body(300), "body"],
    ["a fetched text of 480 without a mark, for the summary", "文".repeat(480), "", "summary"],
    ["a fetched text of 530 without a mark", "文".repeat(530), "", "fetched"],
    ["a fetched text equal to the summary", "摘要 a。", "", "summary"],
  ])("%s", async (_name, fetched, articleBody, shows) => {
    const article = editionArticle("a", { tier: "feature", summary: "摘要 a。", body: articleBody || undefined });
    await openReader(article, { item: newsItem("n-a", { contentZh: ` ${fetched} `, content: "ignored" }) });
    await waitFor(() => expect(reader()).not.toHaveTextContent("加载中…"));
    const expected = { fetched: fetched.trim(), body: articleBody, summary: "摘要：摘要 a。" }[shows as "fetched" | "body" | "summary"];
    expect(reader()).toHaveTextContent(expected);
    expect(bridge.calls.find((c) => c.cmd === "get_news_detail")?.args).toEqual({ id: "n-a" });
  });

  it("falls back silently to the body when the detail fails; a brief has no AI 解读", async () => {
    bridge.fail("get_news_detail", "云函数请求失败 (getNewsDetail): offline");
    await openReader(editionArticle("a", { tier: "brief", body: body(300) }), undefined);
    await waitFor(() => expect(reader()).toHaveTextContent(body(300)));
    expect(reader()).toHaveTextContent("来源：来源甲");
    expect(screen.queryByRole("button", { name: "AI 解读" })).toBeNull();
  });

  it("shows a carried explanation at once, without a command", async () => {
    const explanation = { what: "发生的事", why: "", soWhatNext: "后续", promptVersion: "v3" };
    await openReader(editionArticle("a", { tier: "feature", newsItemId: null, explanation }));
    expect(reader()).toHaveTextContent("摘要：摘要 a");
    fireEvent.click(screen.getByRole("button", { name: "AI 解读" }));
    const block = document.querySelector("[data-news-explanation]") as HTMLElement;
    expect(block.textContent).toBe("发生了什么发生的事前因背景可能怎样后续");
    expect(bridge.names()).not.toContain("explain_news");
    expect(bridge.names()).not.toContain("get_news_detail");
  });

  it("fetches the explanation once, and again after 稍后再看", async () => {
    await openReader(editionArticle("a", { tier: "headline" }));
    bridge.fail("explain_news", "云函数请求失败 (explainNews): offline");
    // The explanation's button comes with the text, once the detail has answered.
    await screen.findByRole("button", { name: "AI 解读" });
    const toggle = () => fireEvent.click(screen.getByRole("button", { name: /AI 解读|收起解读/ }));
    toggle();
    await screen.findByText("稍后再看");
    toggle();
    bridge.on("explain_news", { what: null, facts: "事实", why: "原因", soWhatNext: "", details: "细节", promptVersion: null });
    toggle();
    await screen.findByText("事实");
    expect(document.querySelector("[data-news-explanation]")?.textContent).toBe("发生了什么事实前因背景原因可能怎样细节");
    toggle();
    toggle();
    expect(bridge.calls.filter((c) => c.cmd === "explain_news").map((c) => c.args)).toEqual([
      { id: "n-a", uid: null, goals: null, occupations: null },
      { id: "n-a", uid: null, goals: null, occupations: null },
    ]);
  });

  it("splits the text once while the panel around it refreshes", async () => {
    vi.mocked(readerParagraphs).mockClear();
    const doc = { articles: [editionArticle("a", { newsItemId: null, body: body(300) })] };
    await openReader(doc.articles[0], undefined, doc);
    let answer: ((v: unknown) => void) | undefined;
    bridge.on("get_newspaper_edition", () => new Promise((resolve) => (answer = resolve)));
    act(() => void window.dispatchEvent(new Event("focus")));
    await waitFor(() => expect(answer).toBeDefined());
    await act(async () => answer!({ ok: true, edition: edition({ editionDate: TODAY, ...doc }), delayed: false }));
    expect(reader()).toHaveTextContent(body(300));
    expect(readerParagraphs).toHaveBeenCalledTimes(1);
  });

  it("returns to the list", async () => {
    await openReader(editionArticle("a", { tier: "feature" }));
    fireEvent.click(screen.getByRole("button", { name: "返回列表" }));
    await screen.findByRole("heading", { name: "Vantu 日报" });
    expect(screen.getByRole("button", { name: "阅读：文章 a" })).toBeInTheDocument();
  });
});
