// The catalogue's sites, searchable without any command while a catalogue is applied.
import type { CatalogSite, CategoryNode, SearchItem, SearchResult } from "@/navigation/types";

const TEXT_RESULT_MAX = 50;

let sites: CatalogSite[] = [];
// Each site's name, description and address lower-cased once, in site order.
let lowered: [string, string, string][] = [];
// Level-3 node id to its parent's id.
let parentOf = new Map<string, string>();
let nodeIds = new Set<string>();

export function setCatalogIndex(nextSites: CatalogSite[], nodes: CategoryNode[]): void {
  sites = nextSites;
  lowered = nextSites.map((site) => [site.name.toLowerCase(), site.description.toLowerCase(), site.url.toLowerCase()]);
  parentOf = new Map();
  for (const node of nodes) {
    if (node.level === 3 && node.parentId) parentOf.set(node.id, node.parentId);
  }
  nodeIds = new Set(nodes.map((node) => node.id));
}

export function clearCatalogIndex(): void {
  sites = [];
  lowered = [];
  parentOf = new Map();
  nodeIds = new Set();
}

export function hasCatalogIndex(): boolean {
  return sites.length > 0;
}

function toSearchItem(site: CatalogSite): SearchItem {
  return {
    id: site.id,
    name: site.name,
    url: site.url,
    icon: site.icon,
    description: site.description,
    category: site.categoryId,
    tags: [],
    occupations: [],
    globalWeight: 0,
    needsProxy: false,
  };
}

function sitesOfNode(id: string): CatalogSite[] {
  if (parentOf.has(id)) return sites.filter((site) => site.categoryId === id);
  return sites.filter((site) => parentOf.get(site.categoryId) === id);
}

function sitesMatching(query: string): CatalogSite[] {
  const needle = query.toLowerCase();
  const seen = new Set<string>();
  const kept: CatalogSite[] = [];
  for (let i = 0; i < sites.length && kept.length < TEXT_RESULT_MAX; i++) {
    const [name, description, url] = lowered[i];
    if (!name.includes(needle) && !description.includes(needle) && !url.includes(needle)) continue;
    const site = sites[i];
    const key = site.id || site.url;
    if (seen.has(key)) continue;
    seen.add(key);
    kept.push(site);
  }
  return kept;
}

/** A category id answers its sites; any other text is a plain substring search, catalogue order. */
export function searchCatalog(query: string): SearchResult {
  const text = query.trim();
  if (!text || sites.length === 0) return { source: "catalog-none", items: [] };
  const found = nodeIds.has(text) ? sitesOfNode(text) : sitesMatching(text);
  return { source: "catalog", items: found.map(toSearchItem) };
}
