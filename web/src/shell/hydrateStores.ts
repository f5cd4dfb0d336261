import { hydrateNavCatalog } from "@/navigation";
import { uiStore } from "@/shell/uiStore";

/** Start-up: the stored occupation preferences, then the site catalogue. */
export function hydrateStores(): void {
  uiStore.getState().hydrateOccupationPreferences();
  void hydrateNavCatalog();
}
