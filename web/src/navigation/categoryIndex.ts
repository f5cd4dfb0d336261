// Category rows from any source made into nodes, sorted, and kept in local storage.
import type { CategoryNode, CategoryType } from "@/navigation/types";
import { readStoredJson, writeStoredJson } from "@/shell/storage";

export const CATEGORY_CACHE_KEY = "vantu.website_categories.v7";

export type CategoriesSource = "seed" | "cache" | "catalog" | "cloud";
export type CategoryCache = { items: unknown[]; savedAt: number; source: "catalog" | "cloud" };

const text = (value: unknown) => (value === undefined || value === null ? "" : String(value));
const orNull = (value: unknown) => (value === undefined || value === null ? null : String(value));
const num = (value: unknown) => {
  const n = Number(value ?? 0);
  return Number.isFinite(n) ? n : 0;
};

function normalizeType(value: unknown): CategoryType {
  return value === "infrastructure" || value === "service" ? value : "professional";
}

/** Rows of any source as category nodes; junk rows (not objects) are dropped. */
export function normalizeCategoryRows(rows: readonly unknown[]): CategoryNode[] {
  const nodes: CategoryNode[] = [];
  for (const row of rows) {
    if (typeof row !== "object" || row === null) continue;
    const r = row as Record<string, unknown>;
    nodes.push({
      id: text(r.id),
      name: text(r.name),
      icon: text(r.icon),
      sortOrder: num(r.sortOrder),
      type: normalizeType(r.type),
      parentId: orNull(r.parentId),
      level: num(r.level),
      slug: orNull(r.slug),
    });
  }
  return nodes;
}

export function compareNodes(a: Pick<CategoryNode, "id" | "sortOrder">, b: Pick<CategoryNode, "id" | "sortOrder">): number {
  return (a.sortOrder ?? 0) - (b.sortOrder ?? 0) || a.id.localeCompare(b.id);
}

/** The level-3 nodes (all nodes when none has a level), normalised and sorted. */
export function categoriesOf(nodes: readonly CategoryNode[]): CategoryNode[] {
  const leveled = nodes.some((n) => n.level > 0);
  const picked = leveled ? nodes.filter((n) => n.level === 3) : nodes;
  return normalizeCategoryRows(picked).sort(compareNodes);
}

/** The saved category rows, or null when the entry is missing or has no rows. */
export function readCategoryCache(): CategoryCache | null {
  const entry = readStoredJson<unknown>(CATEGORY_CACHE_KEY, null);
  if (typeof entry !== "object" || entry === null) return null;
  const { items, savedAt, source } = entry as Record<string, unknown>;
  if (!Array.isArray(items) || items.length === 0) return null;
  return { items, savedAt: num(savedAt), source: source === "catalog" ? "catalog" : "cloud" };
}

/** Rows cut from a catalogue: some level-1 "service" row with an id of its own. */
export function looksLikeCatalogRows(rows: readonly CategoryNode[]): boolean {
  return rows.some((r) => r.level === 1 && r.type === "service" && !r.id.startsWith("svc-"));
}

/** The store fields for a set of nodes; saves them under the category key when asked. */
export function applyNodes(nodes: CategoryNode[], source: CategoriesSource, save: boolean) {
  if (save && (source === "catalog" || source === "cloud")) {
    writeStoredJson(CATEGORY_CACHE_KEY, { items: nodes, savedAt: Date.now(), source });
  }
  return { categoryNodes: nodes, categories: categoriesOf(nodes), categoriesSource: source };
}
