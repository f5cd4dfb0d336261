// Composes a newspaper from the live news list ("news-to-newspaper-v1").
import type {
  ArticleExplanation,
  EditionArticle,
  GetNewsResult,
  IndieProject,
  NewsItem,
  NewspaperEdition,
  SectionId,
  Tier,
} from "@/news/newsTypes";
import { todayInShanghai } from "@/news/shanghaiDate";

type Placement = SectionId | "indie";

/** Sources by name, in this order: containment is tried down the list. */
export const sourceSections: readonly (readonly [string, SectionId])[] = [
  ...(["量子位", "36氪", "36氪快讯", "InfoQ", "InfoQ 中文", "TechCrunch", "The Verge", "Wired", "钛媒体", "爱范儿", "少数派", "掘金", "Ars Technica", "Google DeepMind"] as const).map(
    (s) => [s, "tech"] as const,
  ),
  ...(["TechCrunch Startups", "IT桔子", "投中网"] as const).map((s) => [s, "venture"] as const),
  ...(["Quanta Magazine", "Nautilus", "知识分子"] as const).map((s) => [s, "science"] as const),
  ...(["Aeon", "Farnam Street"] as const).map((s) => [s, "philosophy"] as const),
  ...(["第一财经", "华尔街见闻", "Bloomberg Markets", "Bloomberg", "Reuters Business", "Reuters", "Financial Times", "CNBC", "MarketWatch"] as const).map(
    (s) => [s, "macro"] as const,
  ),
];

const categorySections: Readonly<Record<string, SectionId>> = {
  ai: "tech",
  tech: "tech",
  venture: "venture",
  science: "science",
  philosophy: "philosophy",
  finance: "macro",
  economy: "macro",
};

const words = (list: string[]) => (text: string) => list.some((w) => text.includes(w.toLowerCase()));

/** Keyword patterns in the order they are tried. */
const keywordPatterns: readonly (readonly [Placement, (lowered: string) => boolean])[] = [
  ["indie", words(["独立开发", "个人开发", "小团队", "一人公司", "indie hacker", "Product Hunt", "side project"])],
  [
    "venture",
    (t) =>
      words(["融资", "获投", "领投", "跟投", "并购", "收购", "IPO", "估值", "亿美元", "亿元", "千万美元", "百万美元", "种子轮", "天使轮"])(t) ||
      /series [a-f]/.test(t),
  ],
  ["philosophy", words(["哲学", "伦理", "意义", "认知", "思维", "存在主义", "斯多葛"])],
  ["science", words(["量子", "神经", "宇宙", "进化", "数学", "物理", "生物", "大脑", "气候", "诺贝尔", "科普"])],
  ["macro", words(["美联储", "利率", "流动性", "PMI", "汇率", "国债", "宏观", "政策"])],
];

const FEATURES_PER_SECTION = 3;
const FEATURE_SUMMARY_UNITS = 40;
export const livePhilosophyPlaceholder = "本周精品，稍后见";

const text = (value: unknown): string => (typeof value === "string" ? value.trim() : "");
const firstText = (...values: unknown[]): string => values.map(text).find(Boolean) ?? "";

export function placementOf(item: Pick<NewsItem, "sourceName" | "category">, title: string, summary: string): Placement {
  const source = text(item.sourceName);
  const exact = sourceSections.find(([name]) => name === source);
  if (exact) return exact[1];
  const contained = source ? sourceSections.find(([name]) => source.includes(name)) : undefined;
  if (contained) return contained[1];
  const category = text(item.category).toLowerCase();
  if (category === "product") return "indie";
  if (Object.hasOwn(categorySections, category)) return categorySections[category];
  const lowered = `${title} ${summary}`.toLowerCase();
  const keyword = keywordPatterns.find(([, matches]) => matches(lowered));
  return keyword ? keyword[0] : "tech";
}

function explanationOf(item: NewsItem): ArticleExplanation | null {
  const source = item.aiExplanation;
  if (!source || typeof source !== "object") return null;
  const explanation = {
    what: firstText(source.what, source.facts),
    why: firstText(source.why, source.background),
    soWhatNext: firstText(source.soWhatNext, source.details),
    promptVersion: source.promptVersion ?? null,
  };
  return explanation.what || explanation.why || explanation.soWhatNext ? explanation : null;
}

/** `related`, then `world`, then `items`; blank ids and later repeats dropped. */
function mergedItems(result: Partial<GetNewsResult> | null | undefined): NewsItem[] {
  const lists = [result?.related, result?.world, result?.items];
  const seen = new Set<string>();
  const out: NewsItem[] = [];
  for (const list of lists) {
    if (!Array.isArray(list)) continue;
    for (const item of list) {
      if (!item || typeof item !== "object") continue;
      const id = text(item.id);
      if (!id || seen.has(id)) continue;
      seen.add(id);
      out.push(item);
    }
  }
  return out;
}

export function composeLiveEdition(
  result: Partial<GetNewsResult> | null | undefined,
  editionDate: string = todayInShanghai(),
): NewspaperEdition {
  const articles: EditionArticle[] = [];
  const indieProjects: IndieProject[] = [];
  const features = new Map<SectionId, number>();
  let headlineGiven = false;

  for (const item of mergedItems(result)) {
    const id = text(item.id);
    const title = firstText(item.title, item.titleZh) || "无标题";
    const summary = firstText(item.summaryZh, item.summary);
    const source = text(item.sourceName) || "未知来源";
    const url = text(item.url);
    const placement = placementOf(item, title, summary);
    if (placement === "indie") {
      indieProjects.push({ id: `indie-${id}`, title, description: summary || title, source, url, newsItemId: id });
      continue;
    }
    let tier: Tier = "brief";
    if (!headlineGiven && (item.isHeadline === true || item.bucket === "world")) {
      tier = "headline";
      headlineGiven = true;
    } else if ((features.get(placement) ?? 0) < FEATURES_PER_SECTION && summary.length >= FEATURE_SUMMARY_UNITS) {
      tier = "feature";
      features.set(placement, (features.get(placement) ?? 0) + 1);
    }
    const article: EditionArticle = {
      id: `live-${id}`,
      newsItemId: id,
      section: placement,
      tier,
      title,
      source,
      url,
      explanation: explanationOf(item),
      ttsUrl: item.ttsUrl ?? null,
      ttsTextHash: item.ttsTextHash ?? null,
    };
    if (summary) article.summary = summary;
    articles.push(article);
  }
  if (!headlineGiven && articles.length > 0) articles[0].tier = "headline";

  return {
    editionDate,
    status: "live-feed",
    philosophyPlaceholder: articles.some((a) => a.section === "philosophy") ? null : livePhilosophyPlaceholder,
    composerVersion: "news-to-newspaper-v1",
    articles,
    indieProjects,
  };
}

/** True when a composed edition has anything to show. */
export const hasContent = (edition: NewspaperEdition) => edition.articles.length > 0 || edition.indieProjects.length > 0;
