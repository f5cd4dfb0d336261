import { currentUid, requireUid } from "@/auth/authStore";
import { hasCatalogIndex, searchCatalog } from "@/navigation/catalogSearch";
import type { BookmarkWebsiteInput, CategoryNode, SearchResult } from "@/navigation/types";
import { invokeCommand } from "@/shell/invokeCommand";

/** One bookmark as the cloud keeps it. */
export type Bookmark = BookmarkWebsiteInput & { id: string; uid: string; createdAt: string };

export type ToggleBookmarkResult = { action: string; bookmark: Bookmark | null };

/** Searches the applied catalogue when it has sites, else the cloud's site library. */
export async function searchSites(query: string, uid?: string | null): Promise<SearchResult> {
  if (hasCatalogIndex()) return searchCatalog(query);
  return invokeCommand<SearchResult>("search_websites", { query, uid: uid || currentUid() || "" });
}

/** The approved categories from the cloud database, as one flat list. */
export function fetchCloudCategories(): Promise<{ items?: Partial<CategoryNode>[] }> {
  return invokeCommand("list_website_categories");
}

/** Adds or removes a bookmark of the given or the signed-in user. */
export async function toggleSiteBookmark(
  website: BookmarkWebsiteInput,
  uid?: string | null,
): Promise<ToggleBookmarkResult> {
  const target = uid || requireUid();
  return invokeCommand<ToggleBookmarkResult>("toggle_bookmark", { uid: target, website });
}

/** The bookmarks of the given or the signed-in user; nobody signed in has none. */
export async function fetchBookmarks(uid?: string | null): Promise<{ items: Bookmark[] }> {
  const target = uid || currentUid();
  if (!target) return { items: [] };
  return invokeCommand<{ items: Bookmark[] }>("get_bookmarks", { uid: target });
}
