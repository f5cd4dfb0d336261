// Opening a site from the page: logged, recorded for the signed-in user, then opened.
import { recordSiteOpen, type OpenedSite } from "@/navigation/trackSiteOpen";
import { openExternalUrl } from "@/shell/openExternalUrl";
import { logOpenWebsite } from "@/shell/telemetry";

export function openSite(site: OpenedSite): void {
  logOpenWebsite(site.websiteId ?? null, site.url);
  recordSiteOpen(site);
  void openExternalUrl(site.url);
}
