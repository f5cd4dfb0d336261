// The site catalogue the navigation store holds in memory, as the tools panel reads it: re-read
// whenever the store's catalogue version or category source changes.
import { useMemo } from "react";
import { currentCatalog, navStore } from "@/navigation";

export function useSiteCatalog(): unknown {
  const version = navStore((s) => s.catalogVersion);
  const source = navStore((s) => s.categoriesSource);
  // eslint-disable-next-line react-hooks/exhaustive-deps
  return useMemo(() => currentCatalog(), [version, source]);
}
