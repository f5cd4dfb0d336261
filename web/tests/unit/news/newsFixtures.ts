// Small builders of news items and editions for the news tests.
import type { EditionArticle, GetNewsResult, NewsItem, NewspaperEdition } from "@/news/newsTypes";

export function newsItem(id: string, fields: Partial<NewsItem> = {}): NewsItem {
  return {
    id,
    title: `标题 ${id}`,
    titleZh: null,
    titleEn: null,
    summary: null,
    summaryZh: null,
    summaryEn: null,
    url: `https://news.example.com/${id}`,
    publishedAt: null,
    category: null,
    sourceName: null,
    region: null,
    globalWeight: null,
    content: null,
    contentZh: null,
    contentEn: null,
    sourceLang: null,
    imageUrl: null,
    occupations: [],
    aiExplanation: null,
    ttsUrl: null,
    ttsTextHash: null,
    editionDate: null,
    editions: null,
    isHeadline: null,
    bucket: null,
    relevanceScore: null,
    matchedGoalIds: null,
    matchedGoalTitles: null,
    ...fields,
  };
}

export function newsList(items: NewsItem[], more: Partial<GetNewsResult> = {}): GetNewsResult {
  return {
    items,
    related: null,
    world: null,
    relatedMode: null,
    relatedEmptyHint: null,
    relatedPending: null,
    profileDeferredHint: null,
    ...more,
  };
}

/** A summary of `n` characters, long enough (40+) to make a feature. */
export const longSummary = (n = 40) => "摘".repeat(n);

export function editionArticle(id: string, fields: Partial<EditionArticle> = {}): EditionArticle {
  return {
    id,
    newsItemId: `n-${id}`,
    section: "tech",
    tier: "brief",
    title: `文章 ${id}`,
    summary: `摘要 ${id}`,
    source: "来源甲",
    url: `https://news.example.com/${id}`,
    ...fields,
  };
}

export function edition(fields: Partial<NewspaperEdition> = {}): NewspaperEdition {
  return {
    editionDate: "2026-10-16",
    status: "published",
    philosophyPlaceholder: null,
    composerVersion: "newspaper-v4.1",
    articles: [],
    indieProjects: [],
    ...fields,
  };
}
