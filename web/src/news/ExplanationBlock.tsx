import { useEffect, useRef, useState } from "react";
import type { ViewArticle } from "@/news/editionLayout";
import { fetchNewsExplanation } from "@/news/newsCommands";
import type { ArticleExplanation } from "@/news/newsTypes";
import { ReadAloudSlot } from "@/news/ReadAloudSlot";

const LATER = "稍后再看";

const paragraphs = (e: ArticleExplanation) =>
  [
    ["发生了什么", e.what],
    ["前因背景", e.why],
    ["可能怎样", e.soWhatNext],
  ] as const;

const text = (value: unknown) => (typeof value === "string" ? value : "");

/** "AI 解读" of one article: fetched on first opening, kept while the reader shows the article. */
export function ExplanationBlock({ article }: { article: ViewArticle }) {
  const [open, setOpen] = useState(false);
  const [explanation, setExplanation] = useState<ArticleExplanation | null>(article.explanation);
  const [loading, setLoading] = useState(false);
  const [message, setMessage] = useState<string | null>(null);
  const [speaking, setSpeaking] = useState(false);
  const mounted = useRef(true);
  useEffect(() => {
    mounted.current = true;
    return () => {
      mounted.current = false;
    };
  }, []);

  const toggle = () => {
    const opening = !open;
    setOpen(opening);
    const id = article.newsItemId.trim();
    if (!opening || explanation || loading || !id) return;
    setLoading(true);
    setMessage(null);
    fetchNewsExplanation(id)
      .then((answer) => {
        if (!mounted.current) return;
        setExplanation({
          what: text(answer?.what) || text(answer?.facts),
          why: text(answer?.why) || text(answer?.background),
          soWhatNext: text(answer?.soWhatNext) || text(answer?.details),
          promptVersion: answer?.promptVersion ?? null,
        });
      })
      .catch(() => {
        if (mounted.current) setMessage(LATER);
      })
      .finally(() => {
        if (mounted.current) setLoading(false);
      });
  };

  return (
    <section aria-label="AI 解读" className="mt-4">
      <div className="flex items-center gap-2">
        <button type="button" className="vantu-btn vantu-btn-ghost" aria-expanded={open} onClick={toggle}>
          {open ? "收起解读" : "AI 解读"}
        </button>
        {open && explanation ? (
          <ReadAloudSlot
            explanation={explanation}
            item={article}
            speaking={speaking}
            onSpeakingChange={setSpeaking}
            onMessage={setMessage}
          />
        ) : null}
      </div>
      {open ? (
        <div data-news-explanation className="mt-2 rounded-vantu-md bg-[var(--vantu-memo-input-bg)] px-3 py-2 text-vantu-t3 leading-relaxed text-vantu-memo-ink">
          {loading ? <p className="m-0 text-vantu-memo-ink-muted">解读生成中…</p> : null}
          {message ? <p className="m-0 text-vantu-memo-ink-muted">{message}</p> : null}
          {!loading && explanation
            ? paragraphs(explanation).map(([heading, body]) => (
                <p key={heading} className="m-0 mb-2 whitespace-pre-wrap last:mb-0">
                  <strong className="font-semibold">{heading}</strong>
                  <br />
                  {body}
                </p>
              ))
            : null}
          {!loading && !explanation && !message ? <p className="m-0 text-vantu-memo-ink-muted">{LATER}</p> : null}
        </div>
      ) : null}
    </section>
  );
}
