// Reads an edition document into what the panel lays out. The cloud's edition reaches the
// panel unchecked, so every member is read defensively: lists that are not lists are empty,
// entries that are not objects are skipped, texts that are missing or not text are "".
import type { ArticleExplanation } from "@/news/newsTypes";

export const newsSectionNames = {
  tech: "科技创新",
  venture: "产投",
  science: "科学",
  philosophy: "哲科",
  macro: "财经宏观",
  indie: "创新项目",
} as const;

/** The sections in the order the paper shows them. */
export const sectionOrder = ["venture", "tech", "science", "philosophy", "macro"] as const;
export type ShownSection = (typeof sectionOrder)[number];

export type ViewArticle = {
  key: string;
  newsItemId: string;
  section: string;
  tier: string;
  title: string;
  summary: string;
  body: string;
  source: string;
  url: string;
  explanation: ArticleExplanation | null;
  ttsUrl: string | null;
  ttsTextHash: string | null;
};

export type ViewProject = {
  key: string;
  title: string;
  description: string;
  what: string;
  source: string;
  url: string;
};

export type EditionLayout = {
  editionDate: string;
  philosophyPlaceholder: string | null;
  headline: ViewArticle | null;
  sections: { id: ShownSection; label: string; cards: ViewArticle[] }[];
  projects: ViewProject[];
};

type Loose = Record<string, unknown>;

const textOf = (value: unknown): string => (typeof value === "string" ? value : "");
const optionalText = (value: unknown): string | null => (typeof value === "string" ? value : null);
const objectsOf = (value: unknown): Loose[] =>
  Array.isArray(value) ? value.filter((e): e is Loose => e !== null && typeof e === "object" && !Array.isArray(e)) : [];

function explanationOf(value: unknown): ArticleExplanation | null {
  if (!value || typeof value !== "object" || Array.isArray(value)) return null;
  const e = value as Loose;
  return { what: textOf(e.what), why: textOf(e.why), soWhatNext: textOf(e.soWhatNext), promptVersion: optionalText(e.promptVersion) };
}

function articleOf(a: Loose, index: number): ViewArticle {
  return {
    key: `${index}:${textOf(a.id)}`,
    newsItemId: textOf(a.newsItemId).trim(),
    section: textOf(a.section),
    tier: textOf(a.tier),
    title: textOf(a.title),
    summary: textOf(a.summary),
    body: textOf(a.body),
    source: textOf(a.source),
    url: textOf(a.url),
    explanation: explanationOf(a.explanation),
    ttsUrl: optionalText(a.ttsUrl),
    ttsTextHash: optionalText(a.ttsTextHash),
  };
}

function projectOf(p: Loose, index: number): ViewProject {
  return {
    key: `${index}:${textOf(p.id)}`,
    title: textOf(p.title),
    description: textOf(p.description),
    what: textOf(p.what),
    source: textOf(p.source),
    url: textOf(p.url),
  };
}

/** The headline: the first of tech, else of venture, else the first of any section. */
function headlineOf(articles: ViewArticle[]): ViewArticle | null {
  const headlines = articles.filter((a) => a.tier === "headline");
  return headlines.find((a) => a.section === "tech") ?? headlines.find((a) => a.section === "venture") ?? headlines[0] ?? null;
}

export function layoutEdition(edition: unknown): EditionLayout {
  const doc: Loose = edition && typeof edition === "object" ? (edition as Loose) : {};
  const articles = objectsOf(doc.articles).map(articleOf);
  const cardsOf = (section: ShownSection) => [
    ...articles.filter((a) => a.section === section && a.tier === "feature"),
    ...articles.filter((a) => a.section === section && a.tier === "brief"),
  ];
  return {
    editionDate: textOf(doc.editionDate),
    philosophyPlaceholder: optionalText(doc.philosophyPlaceholder),
    headline: headlineOf(articles),
    sections: sectionOrder.map((id) => ({ id, label: newsSectionNames[id], cards: cardsOf(id) })),
    projects: objectsOf(doc.indieProjects).map(projectOf),
  };
}
