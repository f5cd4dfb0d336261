// The page's wrappers of the site check and of the user's own sites and submissions.
import { invokeCommand } from "@/shell/invokeCommand";

export type CheckedSite = {
  id: string;
  name: string;
  url: string;
  category: string | null;
  description: string | null;
  auditStatus?: string | null;
};

export type SiteCheckResult = {
  normalizedUrl?: string | null;
  exact: CheckedSite | null;
  similar: CheckedSite[];
  ownPending: CheckedSite | null;
};

export type UserWebsiteItem = {
  id: string;
  name: string;
  url: string;
  icon: string;
  description: string;
  category: string | null;
  auditStatus: string | null;
  auditRemark: string | null;
  createdAt: string | null;
};

/** The record that saving and submitting send. */
export type SiteDraft = { name: string; url: string; category?: string; description: string };

export type UserSiteMutation = { item: UserWebsiteItem; duplicate: boolean | null };

export async function checkSite({ url, keyword }: { url?: string; keyword?: string }): Promise<SiteCheckResult> {
  const u = (url ?? "").trim();
  const k = (keyword ?? "").trim();
  if (!u && !k) throw new Error("请提供网址或关键词");
  return invokeCommand<SiteCheckResult>("check_website", { url: u || null, keyword: k || null });
}

export function userSiteApi<T>({ action, item, id }: { action: string; item?: unknown; id?: string }): Promise<T> {
  const trimmed = (id ?? "").trim();
  return invokeCommand<T>("user_website_api", { action, item: item ?? null, id: trimmed || null });
}

export function listMySites(): Promise<{ items: UserWebsiteItem[] }> {
  return userSiteApi({ action: "localList" });
}

export function addMySite(item: SiteDraft): Promise<UserSiteMutation> {
  return userSiteApi({ action: "localAdd", item });
}

export async function removeMySite(id: string): Promise<{ id: string }> {
  const trimmed = id.trim();
  if (!trimmed) throw new Error("站点 id 不能为空");
  return userSiteApi({ action: "localRemove", id: trimmed });
}

export function submitSite(item: SiteDraft): Promise<UserSiteMutation> {
  return userSiteApi({ action: "submit", item });
}
