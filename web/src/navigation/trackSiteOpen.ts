import { currentUid } from "@/auth/authStore";
import { invokeCommand } from "@/shell/invokeCommand";

/** A site as the openers know it; only `url` is needed. */
export type OpenedSite = {
  websiteId?: string | null;
  url: string;
  name?: string | null;
  icon?: string | null;
  category?: string | null;
  occupations?: string[] | null;
};

/** Records in the cloud that the signed-in user opened a site; fire and forget. */
export function recordSiteOpen(site: OpenedSite): void {
  const uid = currentUid();
  const url = (site.url ?? "").trim();
  if (!uid || !url) return;
  const website = {
    websiteId: site.websiteId ?? null,
    url,
    name: site.name || url,
    icon: site.icon ?? "",
    category: site.category ?? null,
    occupations: site.occupations ?? [],
  };
  invokeCommand("upsert_website_recent", { uid, website }).catch((failure: unknown) =>
    console.warn("[upsertWebsiteRecent]", failure),
  );
}
