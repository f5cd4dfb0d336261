// The page's wrappers of the news list, edition and explanation commands.
import { invokeCommand } from "@/shell/invokeCommand";
import type { GetNewsResult, GetNewspaperEditionResult, NewsExplanation } from "@/news/newsTypes";

export const emptyNewsIdText = "资讯 id 不能为空";

const DEFAULT_LIMIT = 80;

/** The id as text, trimmed; an Error with the command's own wording when nothing is left. */
export function requireNewsId(id: unknown): string {
  const text = (id === null || id === undefined ? "" : String(id)).trim();
  if (!text) throw new Error(emptyNewsIdText);
  return text;
}

const nonEmpty = (value: string | null | undefined): string | undefined => (value ? value : undefined);
const trimmedNonEmpty = (value: string | null | undefined): string | undefined =>
  nonEmpty(typeof value === "string" ? value.trim() : undefined);

export function fetchNewspaperEdition(editionDate?: string | null): Promise<GetNewspaperEditionResult> {
  return invokeCommand<GetNewspaperEditionResult>("get_newspaper_edition", {
    editionDate: trimmedNonEmpty(editionDate) ?? null,
  });
}

export type FetchNewsOptions = {
  limit?: number;
  region?: string | null;
  editionDate?: string | null;
  edition?: string | null;
  uid?: string | null;
  occupations?: string[] | null;
  topics?: string[] | null;
  skipRelated?: boolean;
};

/** The limit rounded down and clamped to 1..=100; 80 when missing or not a number. */
function newsLimit(limit: number | undefined): number {
  const n = typeof limit === "number" && Number.isFinite(limit) ? Math.floor(limit) : DEFAULT_LIMIT;
  return Math.min(100, Math.max(1, n));
}

export function fetchNews(options: FetchNewsOptions = {}): Promise<GetNewsResult> {
  return invokeCommand<GetNewsResult>("get_news", {
    limit: newsLimit(options.limit),
    region: nonEmpty(options.region),
    editionDate: trimmedNonEmpty(options.editionDate),
    edition: nonEmpty(options.edition),
    uid: trimmedNonEmpty(options.uid),
    occupations: Array.isArray(options.occupations) ? options.occupations : undefined,
    topics: Array.isArray(options.topics) ? options.topics : undefined,
    skipRelated: options.skipRelated === true ? true : undefined,
  });
}

export async function fetchNewsExplanation(
  id: unknown,
  uid?: string | null,
  goals?: unknown,
  occupations?: string[] | null,
): Promise<NewsExplanation> {
  const newsId = requireNewsId(id);
  return invokeCommand<NewsExplanation>("explain_news", {
    id: newsId,
    uid: uid ?? null,
    goals: goals ?? null,
    occupations: occupations ?? null,
  });
}
