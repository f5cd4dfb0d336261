import { currentUid } from "@/auth/authStore";
import { invokeCommand } from "@/shell/invokeCommand";

/** One bookmark as the cloud keeps it. */
export type Bookmark = {
  id: string;
  uid: string;
  websiteId: string | null;
  url: string;
  name: string;
  icon: string;
  category: string | null;
  occupations: string[];
  createdAt: string;
};

/** The bookmarks of the given or the signed-in user; nobody signed in has none. */
export async function fetchBookmarks(uid?: string | null): Promise<{ items: Bookmark[] }> {
  const target = uid || currentUid();
  if (!target) return { items: [] };
  return invokeCommand<{ items: Bookmark[] }>("get_bookmarks", { uid: target });
}
