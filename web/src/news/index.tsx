// News as the shell sees it: the panel, loaded on first opening, and the sign-in prefetch.
import { lazy, Suspense } from "react";
import type { MorningNewsRequest } from "@/news/morningPrefetch";

export type { MorningNewsRequest };

const LazyNewsPanel = lazy(() => import("@/news/NewsPanel").then((m) => ({ default: m.NewsPanel })));

/** Warms the morning edition for the user; never rejects. */
export function prefetchMorningNews(request: MorningNewsRequest): Promise<void> {
  return import("@/news/morningPrefetch").then(
    (m) => m.prefetchMorningNews(request),
    () => {},
  );
}

export function NewsPanel() {
  return (
    <Suspense fallback={null}>
      <LazyNewsPanel />
    </Suspense>
  );
}
