import type { ViewArticle } from "@/news/editionLayout";
import { cardSummary } from "@/news/newsText";

/** One article in the list; the whole card opens the reader. */
export function ArticleCard({ article, headline = false, onOpen }: { article: ViewArticle; headline?: boolean; onOpen: () => void }) {
  const summary = cardSummary(article);
  return (
    <button
      type="button"
      aria-label={`阅读：${article.title}`}
      data-news-card={headline ? "headline" : article.tier}
      className={`relative block w-full cursor-pointer rounded-vantu-md border-0 bg-transparent py-2 text-left text-vantu-memo-ink transition hover:bg-[var(--vantu-memo-input-bg)] active:scale-[0.99] ${headline ? "pl-4 pr-2" : "px-2"}`}
      onClick={onOpen}
    >
      {headline ? <span aria-hidden="true" className="absolute bottom-2 left-1 top-2 w-[3px] rounded-full bg-vantu-memo-ink" /> : null}
      <span className={`line-clamp-2 font-serif font-semibold leading-snug ${headline ? "text-vantu-20" : "text-vantu-16"}`}>
        {headline ? <span className="mr-1.5 align-middle text-vantu-t5 font-bold tracking-wider text-vantu-memo-ink-muted">头条</span> : null}
        {article.title}
      </span>
      {summary ? <span className="mt-1 line-clamp-3 text-vantu-t2 leading-relaxed text-vantu-memo-ink-muted">{summary}</span> : null}
      {article.source ? <span className="mt-1 block text-vantu-t5 text-vantu-memo-ink/55">{article.source}</span> : null}
    </button>
  );
}
