// The navigation store: the category tree of the best source at hand, and the user's bookmarks.
import { create } from "zustand";
import { catalogToNodes, type Catalog } from "@/navigation/catalogToNodes";
import { clearCatalogIndex, setCatalogIndex } from "@/navigation/catalogSearch";
import { currentCatalog, fetchCatalogNow, loadCatalog, readFreshCatalog } from "@/navigation/catalogService";
import {
  applyNodes,
  looksLikeCatalogRows,
  normalizeCategoryRows,
  readCategoryCache,
  type CategoriesSource,
} from "@/navigation/categoryIndex";
import { seedCategories } from "@/navigation/seedCategories";
import { fetchCloudCategories, type Bookmark } from "@/navigation/siteCommands";
import type { CategoryNode } from "@/navigation/types";

export type CatalogUpdate = { version: string; updatedAt: string };

type NavState = {
  categoryNodes: CategoryNode[];
  categories: CategoryNode[];
  categoriesSource: CategoriesSource;
  catalogVersion: string | null;
  bookmarks: Bookmark[];
  setBookmarks(items: Bookmark[]): void;
  hydrateNavCatalog(): Promise<void>;
  refreshCategoriesFromCloud(): Promise<void>;
  checkCatalogUpdate(): Promise<CatalogUpdate>;
};

const KEY_HINT = "请检查 CLOUDBASE_APIKEY（PostgREST API Key）与 website_categories 表数据";

function applyCatalog(catalog: Catalog): number {
  const { nodes, sites } = catalogToNodes(catalog);
  setCatalogIndex(sites, nodes);
  navStore.setState({ ...applyNodes(nodes, "catalog", true), catalogVersion: catalog.version });
  return nodes.length;
}

export const navStore = create<NavState>()((set, get) => ({
  categoryNodes: [...seedCategories],
  categories: [],
  categoriesSource: "seed",
  catalogVersion: null,
  bookmarks: [],

  setBookmarks(items) {
    set({ bookmarks: items });
  },

  async hydrateNavCatalog() {
    // The fresh cache goes on screen before anything waits on the network.
    const fresh = readFreshCatalog();
    if (fresh) {
      const count = applyCatalog(fresh);
      console.info("[navStore] hydrateNavCatalog: 同步命中 catalog 缓存", count, fresh.version);
    }
    try {
      const catalog = await loadCatalog();
      if (catalog) {
        const count = applyCatalog(catalog);
        console.info("[navStore] hydrateNavCatalog: 已应用 Web catalog", count, catalog.version);
        return;
      }
    } catch (error) {
      console.warn("[navStore] loadCatalog 失败", error);
    }
    const cache = readCategoryCache();
    const rows = cache ? normalizeCategoryRows(cache.items) : [];
    if (cache && rows.length > 0 && (cache.source === "catalog" || looksLikeCatalogRows(rows))) {
      set(applyNodes(rows, "cache", false));
      console.info("[navStore] hydrateNavCatalog: 命中 catalog 分类缓存", rows.length);
      return;
    }
    console.info("[navStore] hydrateNavCatalog: catalog 不可用，回退云端/seed");
    clearCatalogIndex();
    set({
      ...(rows.length > 0 ? applyNodes(rows, "cache", false) : applyNodes([...seedCategories], "seed", false)),
      catalogVersion: null,
    });
    await get().refreshCategoriesFromCloud();
  },

  async refreshCategoriesFromCloud() {
    if (get().categoriesSource === "catalog" || currentCatalog()) return;
    let answer: Awaited<ReturnType<typeof fetchCloudCategories>>;
    try {
      answer = await fetchCloudCategories();
    } catch (error) {
      console.error("[navStore] 拉取 website_categories 失败 → 断在云端/密钥。", KEY_HINT, error);
      if (get().categories.length === 0) set(applyNodes([...seedCategories], "seed", false));
      return;
    }
    const rows = normalizeCategoryRows(Array.isArray(answer?.items) ? answer.items : []);
    if (rows.length === 0) {
      console.error("[navStore] 云端分类为空 → 断在 PostgREST/密钥或表无数据。", KEY_HINT, answer);
      return;
    }
    clearCatalogIndex();
    set({ ...applyNodes(rows, "cloud", true), catalogVersion: null });
    const roots = rows.filter((r) => r.level === 1 && !r.parentId).length;
    console.info("[navStore] 云端分类已写入", rows.length, roots);
  },

  async checkCatalogUpdate() {
    const catalog = await fetchCatalogNow();
    applyCatalog(catalog);
    return { version: catalog.version, updatedAt: catalog.updatedAt };
  },
}));
