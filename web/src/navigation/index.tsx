// Website navigation as the shell sees it. The navigation screens and their store fill this in.
import { create } from "zustand";
import { PendingPanel } from "@/shell/chrome/PendingPanel";

export type CatalogUpdate = { version: string; updatedAt: string };

export type CatalogStatus = {
  version: string | null;
  updatedAt: string | null;
  fetchedAt: number | null;
  source: "cache" | "network" | "none";
};

type NavState = {
  bookmarks: unknown[];
  /** The version of the applied site catalogue; null while none is applied. */
  catalogVersion: string | null;
  setBookmarks(items: unknown[]): void;
  /** Fetches the site catalogue now and applies it; rejects until the catalogue is connected. */
  checkCatalogUpdate(): Promise<CatalogUpdate>;
};

export const navStore = create<NavState>()((set) => ({
  bookmarks: [],
  catalogVersion: null,
  setBookmarks(items) {
    set({ bookmarks: items });
  },
  checkCatalogUpdate() {
    return Promise.reject("该功能尚未接入");
  },
}));

/** The catalogue in memory or in the cache; all null with source "none" when there is none. */
export function catalogStatus(): CatalogStatus {
  return { version: null, updatedAt: null, fetchedAt: null, source: "none" };
}

/** Applies the site catalogue at start; never rejects. */
export async function hydrateNavCatalog(): Promise<void> {}

export function NavPanel() {
  return <PendingPanel title="网站导航" component="PNL-NAV" />;
}
