import { useEffect, useState } from "react";
import { useStore } from "zustand";
import { useShallow } from "zustand/react/shallow";
import { createEditionStore, loadEdition } from "@/news/editionLoader";
import { NewsEditionView } from "@/news/NewsEditionView";
import { NewsResizeEdge } from "@/news/NewsResizeEdge";
import { openingEdition } from "@/news/openingEdition";
import { PanelEmpty } from "@/shell/chrome/PanelEmpty";
import { PanelSection } from "@/shell/chrome/PanelSection";
import { memoSurfaceStyle } from "@/shell/preferences/panelColors";
import { usePanelColor } from "@/shell/preferences/usePanelColor";

/** The news panel: the day's newspaper, reloaded whenever the window comes back. */
export function NewsPanel() {
  const [store] = useState(createEditionStore);
  const state = useStore(
    store,
    useShallow((s) => ({
      edition: s.edition,
      delayed: s.delayed,
      usingMock: s.usingMock,
      fromLiveFeed: s.fromLiveFeed,
      loadError: s.loadError,
      loading: s.loading,
      refreshing: s.refreshing,
    })),
  );
  const [colorId] = usePanelColor("news");

  useEffect(() => {
    void loadEdition(store, false, openingEdition.take(""));
    const reload = () => void loadEdition(store, true);
    const onVisibility = () => {
      if (document.visibilityState === "visible") reload();
    };
    window.addEventListener("focus", reload);
    document.addEventListener("visibilitychange", onVisibility);
    return () => {
      window.removeEventListener("focus", reload);
      document.removeEventListener("visibilitychange", onVisibility);
    };
  }, [store]);

  let content;
  if (state.edition) {
    content = <NewsEditionView edition={state.edition} flags={state} onRefresh={() => void loadEdition(store, true)} />;
  } else if (state.loading) {
    content = (
      <p role="status" className="m-0 px-4 py-10 text-center text-vantu-t3 text-vantu-memo-ink-muted">
        正在摊开今日报纸…
      </p>
    );
  } else {
    content = (
      <div className="px-4 py-6">
        <PanelEmpty reason={state.loadError || "暂无报纸"} />
      </div>
    );
  }

  return (
    <PanelSection
      aria-label="Vantu 日报"
      data-component="PNL-NEWS"
      className="vantu-news-surface"
      style={memoSurfaceStyle(colorId)}
      showResizeHandles={false}
      footer={<NewsResizeEdge />}
    >
      {content}
    </PanelSection>
  );
}
