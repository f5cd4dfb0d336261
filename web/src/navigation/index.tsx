// Website navigation as the shell sees it; the panel's code loads ahead of its first opening
// (shell/panelTable.ts).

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
