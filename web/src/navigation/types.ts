// Shapes shared by the navigation store, the panel and the add-site dialog.

export type CategoryType = "infrastructure" | "service" | "professional";

/** One node of the category tree, whatever source it came from. */
export type CategoryNode = {
  id: string;
  name: string;
  icon: string;
  sortOrder: number;
  type: CategoryType;
  parentId: string | null;
  level: number;
  slug: string | null;
};

/** One site as the site search answers it. */
export type SearchItem = {
  id: string | null;
  name: string;
  url: string;
  icon: string;
  description: string;
  category: string | null;
  tags: string[];
  occupations: string[];
  globalWeight: number;
  needsProxy: boolean;
};

export type SearchResult = { source: string; items: SearchItem[] };

/** A site of the catalogue as the site index keeps it. */
export type CatalogSite = {
  id: string;
  name: string;
  url: string;
  icon: string;
  description: string;
  categoryId: string;
  occupations: string[];
};

/** A site as the bookmark and recent-site commands take it. */
export type BookmarkWebsiteInput = {
  websiteId: string | null;
  url: string;
  name: string;
  icon: string;
  category: string | null;
  occupations: string[];
};
