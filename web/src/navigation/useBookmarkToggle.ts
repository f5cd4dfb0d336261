// The star on a site tile: one toggle at a time, the list changed at once, then fetched afresh.
import { useCallback, useRef, useState } from "react";
import { navStore } from "@/navigation/navStore";
import { fetchBookmarks, toggleSiteBookmark } from "@/navigation/siteCommands";
import type { SearchItem } from "@/navigation/types";
import { networkErrorText } from "@/shell/commandErrors";
import { uiStore } from "@/shell/uiStore";

export function useBookmarkToggle(uid: string | null) {
  const [togglingUrl, setTogglingUrl] = useState<string | null>(null);
  const [error, setError] = useState<string | null>(null);
  const inFlight = useRef(false);

  const toggle = useCallback(
    async (site: SearchItem) => {
      if (!uid) {
        uiStore.getState().openPanel("login");
        return;
      }
      if (inFlight.current) return;
      inFlight.current = true;
      setTogglingUrl(site.url);
      setError(null);
      const store = navStore.getState();
      try {
        const answer = await toggleSiteBookmark(
          {
            websiteId: site.id ?? null,
            url: site.url,
            name: site.name,
            icon: site.icon ?? "",
            category: site.category ?? null,
            occupations: site.occupations ?? [],
          },
          uid,
        );
        const others = navStore.getState().bookmarks.filter((b) => b.url !== site.url);
        if (answer.action === "removed") store.setBookmarks(others);
        else if (answer.bookmark) store.setBookmarks([answer.bookmark, ...others]);
        const fresh = await fetchBookmarks(uid);
        store.setBookmarks(fresh.items ?? []);
      } catch {
        setError(networkErrorText);
      } finally {
        inFlight.current = false;
        setTogglingUrl(null);
      }
    },
    [uid],
  );

  return { togglingUrl, toggle, error };
}
