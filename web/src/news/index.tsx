// News as the shell sees it: the panel's frame while its code loads (the code loads ahead of the
// first opening, shell/panelTable.ts), and the sign-in prefetch.
import type { MorningNewsRequest } from "@/news/morningPrefetch";
import { PanelSection } from "@/shell/chrome/PanelSection";
import { memoSurfaceStyle } from "@/shell/preferences/panelColors";
import { usePanelColor } from "@/shell/preferences/usePanelColor";

export type { MorningNewsRequest };

/** Warms the morning edition for the user; never rejects. */
export function prefetchMorningNews(request: MorningNewsRequest): Promise<void> {
  return import("@/news/morningPrefetch").then(
    (m) => m.prefetchMorningNews(request),
    () => {},
  );
}

/** The panel's frame while its module loads. */
export function NewsPanelLoading() {
  const [colorId] = usePanelColor("news");
  return (
    <PanelSection aria-label="Vantu 日报" className="vantu-news-surface" style={memoSurfaceStyle(colorId)} showResizeHandles={false}>
      <p role="status" className="m-0 px-4 py-10 text-center text-vantu-t3 text-vantu-memo-ink-muted">
        正在摊开今日报纸…
      </p>
    </PanelSection>
  );
}
