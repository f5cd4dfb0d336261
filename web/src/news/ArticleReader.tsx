import { useEffect, useMemo, useState } from "react";
import type { ViewArticle } from "@/news/editionLayout";
import { ExplanationBlock } from "@/news/ExplanationBlock";
import { fetchNewsDetail } from "@/news/newsDetailCommand";
import { isUsableFullText, readerParagraphs } from "@/news/newsText";

const trimmed = (value: unknown) => (typeof value === "string" ? value.trim() : "");

/** The full text fetched for the article, none until (and unless) it arrives. */
function useFetchedText(newsItemId: string) {
  const [state, setState] = useState<{ text: string | null; loading: boolean }>(() => ({ text: null, loading: newsItemId !== "" }));
  useEffect(() => {
    if (!newsItemId) return;
    let current = true;
    fetchNewsDetail(newsItemId)
      .then((item) => {
        if (current) setState({ text: trimmed(item?.contentZh) || trimmed(item?.content) || null, loading: false });
      })
      .catch(() => {
        if (current) setState({ text: null, loading: false });
      });
    return () => {
      current = false;
    };
  }, [newsItemId]);
  return state;
}

/** One article: its full text when a usable one is found, else its summary, and its explanation. */
export function ArticleReader({ article, onBack }: { article: ViewArticle; onBack: () => void }) {
  const newsItemId = article.newsItemId.trim();
  const fetched = useFetchedText(newsItemId);
  const summary = article.summary.trim();
  // Both passes read the whole text, so they run once per text, not on every render of the panel.
  const paragraphs = useMemo(() => {
    const fullText = [fetched.text ?? "", article.body.trim()].find((t) => t && isUsableFullText(t, article.summary));
    return fullText ? readerParagraphs(fullText) : [];
  }, [fetched.text, article.body, article.summary]);
  const isHeadline = article.tier === "headline";
  const explained = isHeadline || article.tier === "feature";

  return (
    <article data-news-reader className="px-4 pb-6 pt-3 text-vantu-memo-ink">
      <button
        type="button"
        aria-label="返回列表"
        className="inline-flex items-center gap-1 border-0 bg-transparent p-0 text-vantu-t3 font-medium text-[var(--vantu-primary)]"
        onClick={onBack}
      >
        <span aria-hidden="true">←</span>
        返回
      </button>
      {isHeadline ? <p className="m-0 mt-3 text-vantu-t5 font-bold tracking-wider text-vantu-memo-ink-muted">头条</p> : null}
      <h3 className={`m-0 font-serif text-vantu-20 font-bold leading-snug ${isHeadline ? "mt-1" : "mt-3"}`}>{article.title}</h3>
      {article.source ? <p className="m-0 mt-1 text-vantu-t4 text-vantu-memo-ink/55">来源：{article.source}</p> : null}
      <div className="mt-3 select-text text-vantu-body leading-relaxed">
        {fetched.loading ? (
          <p className="m-0 text-vantu-memo-ink-muted">加载中…</p>
        ) : paragraphs.length > 0 ? (
          paragraphs.map((p, i) => (
            <p key={i} className="m-0 mb-3 whitespace-pre-wrap break-words">
              {p}
            </p>
          ))
        ) : summary ? (
          <p className="m-0">
            <span className="font-semibold">摘要：</span>
            {summary}
          </p>
        ) : null}
      </div>
      {!fetched.loading && explained ? <ExplanationBlock article={article} /> : null}
    </article>
  );
}
