// The shapes of the news subsystem on the page: the items the news commands answer and the
// newspaper edition that every edition (cloud, composed, sample) follows.

export type NewsExplanation = {
  what: string | null;
  why: string | null;
  soWhatNext: string | null;
  openQuestions: string[];
  implications: string[];
  matchedGoals: string[];
  watch: string[];
  irrelevanceNote: string;
  promptVersion: string | null;
  facts: string;
  background: string;
  details: string;
  model: string;
  reading: string[];
};

export type NewsItem = {
  id: string;
  title: string;
  titleZh: string | null;
  titleEn: string | null;
  summary: string | null;
  summaryZh: string | null;
  summaryEn: string | null;
  url: string;
  publishedAt: string | null;
  category: string | null;
  sourceName: string | null;
  region: string | null;
  globalWeight: number | null;
  content: string | null;
  contentZh: string | null;
  contentEn: string | null;
  sourceLang: string | null;
  imageUrl: string | null;
  occupations: string[];
  aiExplanation: NewsExplanation | null;
  ttsUrl: string | null;
  ttsTextHash: string | null;
  editionDate: string | null;
  editions: string[] | null;
  isHeadline: boolean | null;
  bucket: string | null;
  relevanceScore: number | null;
  matchedGoalIds: string[] | null;
  matchedGoalTitles: string[] | null;
};

export type GetNewsResult = {
  items: NewsItem[];
  related: NewsItem[] | null;
  world: NewsItem[] | null;
  relatedMode: string | null;
  relatedEmptyHint: string | null;
  relatedPending: boolean | null;
  profileDeferredHint: string | null;
};

export type GetNewspaperEditionResult = {
  ok: boolean;
  edition: unknown;
  delayed: boolean;
  requestedDate: string;
};

export type SectionId = "tech" | "venture" | "science" | "philosophy" | "macro";
export type Tier = "headline" | "feature" | "brief";

/** The three parts of an explanation that the page shows. */
export type ArticleExplanation = {
  what: string;
  why: string;
  soWhatNext: string;
  promptVersion?: string | null;
};

export type EditionArticle = {
  id: string;
  newsItemId: string | null;
  section: SectionId;
  tier: Tier;
  title: string;
  summary?: string;
  body?: string;
  source: string;
  url: string;
  explanation?: ArticleExplanation | null;
  ttsUrl?: string | null;
  ttsTextHash?: string | null;
};

export type IndieProject = {
  id: string;
  title: string;
  description?: string;
  what?: string;
  source: string;
  url: string;
  newsItemId: string | null;
};

export type NewspaperEdition = {
  editionDate: string;
  status: string;
  philosophyPlaceholder: string | null;
  composerVersion: string;
  articles: EditionArticle[];
  indieProjects: IndieProject[];
};
