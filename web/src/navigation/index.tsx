// Website navigation as the shell sees it; the panel's code loads when it first opens.
import { lazy, Suspense } from "react";
import { PanelLoading } from "@/shell/chrome/PanelLoading";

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

const LazyNavPanel = lazy(() => import("@/navigation/NavPanel").then((m) => ({ default: m.NavPanel })));

export function NavPanel() {
  return (
    <Suspense fallback={<PanelLoading />}>
      <LazyNavPanel />
    </Suspense>
  );
}
