// Website navigation as the shell sees it. The navigation screens and their store fill this in.
import { create } from "zustand";
import { PendingPanel } from "@/shell/chrome/PendingPanel";

type NavState = {
  bookmarks: unknown[];
  setBookmarks(items: unknown[]): void;
};

export const navStore = create<NavState>()((set) => ({
  bookmarks: [],
  setBookmarks(items) {
    set({ bookmarks: items });
  },
}));

/** Applies the site catalogue at start; never rejects. */
export async function hydrateNavCatalog(): Promise<void> {}

export function NavPanel() {
  return <PendingPanel title="网站导航" component="PNL-NAV" />;
}
