// Website navigation as the shell sees it; the panel's code loads ahead of its first opening.
import { PanelLoading } from "@/shell/chrome/PanelLoading";
import { WithCode } from "@/shell/panelCode";
import { navPanelCode } from "@/navigation/panelCode";

export { navStore, type CatalogUpdate } from "@/navigation/navStore";
export { catalogStatus, currentCatalog, type CatalogStatus } from "@/navigation/catalogService";

import { navStore } from "@/navigation/navStore";

/** Applies the site catalogue at start; never rejects. */
export async function hydrateNavCatalog(): Promise<void> {
  try {
    await navStore.getState().hydrateNavCatalog();
  } catch (error) {
    console.warn("[navStore] hydrateNavCatalog 失败", error);
  }
}

export function NavPanel() {
  return <WithCode code={navPanelCode} props={{}} fallback={<PanelLoading />} />;
}
