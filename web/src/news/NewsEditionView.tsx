import { useEffect, useLayoutEffect, useMemo, useRef, useState } from "react";
import { ArticleCard } from "@/news/ArticleCard";
import { ArticleReader } from "@/news/ArticleReader";
import { layoutEdition, newsSectionNames, type ViewArticle } from "@/news/editionLayout";
import { IndieProjectCard } from "@/news/IndieProjectCard";
import { NewsMasthead, newsFooterLine, type EditionFlags } from "@/news/NewsMasthead";

type ViewState = {
  mode: "list" | "reader";
  article: ViewArticle | null;
  savedScroll: number;
  justReturned: boolean;
};

const sectionLabel = "m-0 mb-1 border-0 border-b border-solid border-vantu-memo-hairline pb-1 text-vantu-t4 font-bold tracking-widest text-vantu-memo-ink";

/** The edition laid out as a newspaper, or the reader of one of its articles. */
export function NewsEditionView({ edition, flags, onRefresh }: { edition: unknown; flags: EditionFlags; onRefresh: () => void }) {
  const layout = useMemo(() => layoutEdition(edition), [edition]);
  const [view, setView] = useState<ViewState>({ mode: "list", article: null, savedScroll: 0, justReturned: false });
  const rootRef = useRef<HTMLDivElement>(null);
  const scrollArea = () => rootRef.current?.closest<HTMLElement>(".vantu-panel-scroll") ?? null;

  const openArticle = (article: ViewArticle) => {
    setView({ mode: "reader", article, savedScroll: scrollArea()?.scrollTop ?? 0, justReturned: false });
  };
  const backToList = () => setView((v) => ({ ...v, mode: "list", article: null, justReturned: true }));

  // The reader starts at its top.
  useLayoutEffect(() => {
    const area = scrollArea();
    if (view.mode === "reader" && area) area.scrollTop = 0;
  }, [view.mode, view.article]);

  // Back in the list, the saved offset is restored once the list has been laid out again.
  useEffect(() => {
    if (view.mode !== "list" || !view.justReturned) return;
    let second = 0;
    const first = requestAnimationFrame(() => {
      second = requestAnimationFrame(() => {
        const area = scrollArea();
        if (area) area.scrollTop = view.savedScroll;
        setView((v) => ({ ...v, justReturned: false }));
      });
    });
    return () => {
      cancelAnimationFrame(first);
      cancelAnimationFrame(second);
    };
  }, [view.mode, view.justReturned, view.savedScroll]);

  if (view.mode === "reader" && view.article) {
    return (
      <div ref={rootRef}>
        <ArticleReader key={view.article.key} article={view.article} onBack={backToList} />
      </div>
    );
  }

  return (
    <div ref={rootRef} className="px-4 pb-6 pt-4 text-vantu-memo-ink" data-news-edition>
      <NewsMasthead editionDate={layout.editionDate} flags={flags} onRefresh={onRefresh} />
      {layout.headline ? (
        <section aria-label="头条" className="mt-3 border-0 border-b border-solid border-vantu-memo-hairline pb-3">
          <ArticleCard article={layout.headline} headline onOpen={() => openArticle(layout.headline!)} />
        </section>
      ) : null}
      {layout.sections.map((section) => (
        <section key={section.id} aria-label={section.label} className="mt-4">
          <h3 className={sectionLabel}>{section.label}</h3>
          {section.cards.map((article) => (
            <ArticleCard key={article.key} article={article} onOpen={() => openArticle(article)} />
          ))}
          {section.id === "philosophy" && section.cards.length === 0 && layout.philosophyPlaceholder ? (
            <p className="m-0 mt-2 rounded-vantu-md bg-[var(--vantu-memo-input-bg)] px-3 py-3 text-center text-vantu-t2 text-vantu-memo-ink-muted">
              {layout.philosophyPlaceholder}
            </p>
          ) : null}
        </section>
      ))}
      <section aria-label={newsSectionNames.indie} className="mt-4">
        <h3 className={sectionLabel}>{newsSectionNames.indie}</h3>
        {layout.projects.length > 0 ? (
          <div className="mt-2 flex flex-col gap-2">
            {layout.projects.map((project) => (
              <IndieProjectCard key={project.key} project={project} />
            ))}
          </div>
        ) : (
          <p className="m-0 mt-2 text-vantu-t2 text-vantu-memo-ink-muted">今日暂无入选项目</p>
        )}
      </section>
      <p className="m-0 mt-6 border-0 border-t border-solid border-vantu-memo-hairline pt-2 text-center text-vantu-t5 text-vantu-memo-ink/55">
        {newsFooterLine(layout.editionDate, flags)}
      </p>
    </div>
  );
}
