// What the tools panel lists: the tools section of the site catalogue when it has a usable one,
// else the local catalogue.
import { searchByFields, searchTools } from "@/tools/catalog/searchTools";
import { toolGroups, toolSubGroups } from "@/tools/catalog/groups";
import { isReadyTool, toolBySlug, toolCatalog } from "@/tools/catalog/toolCatalog";
import { hasToolComponent } from "@/tools/registry/toolRegistry";

export type DisplayItem = {
  id: string;
  slug: string;
  name: string;
  description: string;
  icon: string;
  l1: string;
  l2: string;
  href: string;
  /** The local tool the item opens, if any. */
  localSlug: string | null;
  /** Extra search words (local tools only). */
  aliases: readonly string[];
};

export type ToolsModel = {
  source: "local" | "site";
  groups: { id: string; label: string }[];
  subGroups: { id: string; l1: string; label: string }[];
  items: DisplayItem[];
};

/** Site-catalogue entries with these ids open the local tool of the same slug. */
export const localToolIds: ReadonlySet<string> = new Set([
  "unit-convert", "percent", "ratio", "profit", "amount-cn", "tax-price", "discount", "installment",
  "timer", "date-timezone", "image-compress", "image-convert", "image-crop", "image-rotate",
  "image-watermark", "image-exif", "image-base64", "qrcode", "qr-decode", "barcode", "color",
  "palette", "contrast", "image-picker", "harmony", "word-count", "keyword-density", "similarity",
  "url", "dedupe-sort", "space", "csv-json", "json", "url-params", "regex", "text-diff", "dup-line",
  "calculator", "date-calc", "random-number", "random-pick",
]);

/** A local tool that can be opened: known, ready and with a component. */
export function isOpenableTool(slug: string): boolean {
  return isReadyTool(toolBySlug(slug)) && hasToolComponent(slug);
}

export function localToolsModel(): ToolsModel {
  return {
    source: "local",
    groups: [...toolGroups],
    subGroups: [...toolSubGroups],
    items: toolCatalog.filter(isReadyTool).map((t) => ({
      id: t.slug,
      slug: t.slug,
      name: t.name,
      description: t.description,
      icon: t.icon,
      l1: t.category,
      l2: t.l2,
      href: "",
      localSlug: t.slug,
      aliases: t.aliases,
    })),
  };
}

const text = (value: unknown): string => (typeof value === "string" ? value : "");
const records = (value: unknown): Record<string, unknown>[] =>
  Array.isArray(value) ? value.filter((v): v is Record<string, unknown> => typeof v === "object" && v !== null) : [];

function siteItem(entry: Record<string, unknown>): DisplayItem {
  const id = text(entry.id);
  const mapped = localToolIds.has(id) && isOpenableTool(id) ? id : null;
  return {
    id,
    slug: id,
    name: text(entry.name),
    description: text(entry.desc),
    icon: mapped ? toolBySlug(mapped)!.icon : "LayoutGrid",
    l1: text(entry.l1),
    l2: text(entry.l2),
    href: text(entry.href),
    localSlug: mapped,
    aliases: [],
  };
}

/** The model of a site catalogue's tools section, or null when it has no usable one. */
export function siteToolsModel(catalog: unknown): ToolsModel | null {
  const tools = (catalog as { tools?: unknown } | null)?.tools;
  if (typeof tools !== "object" || tools === null) return null;
  const { l1, l2, items } = tools as { l1?: unknown; l2?: unknown; items?: unknown };
  // Entries that are not objects, and items without an id (which could be neither opened, marked
  // nor told apart), are left out; a section left without groups or items is not usable.
  const groups = records(l1).map((g) => ({ id: text(g.id), label: text(g.label) }));
  const listed = records(items).filter((e) => text(e.id) !== "");
  if (groups.length === 0 || listed.length === 0) return null;
  return {
    source: "site",
    groups,
    subGroups: records(l2).map((s) => ({ id: text(s.id), l1: text(s.l1), label: text(s.label) })),
    items: listed.map(siteItem),
  };
}

export function buildToolsModel(catalog: unknown): ToolsModel {
  return siteToolsModel(catalog) ?? localToolsModel();
}

/** Search over the model's items: local tools by name, description, slug and aliases; site
 * entries by name, description, id and the local tool they open. */
export function searchItems(model: ToolsModel, query: string): DisplayItem[] {
  if (model.source === "local") return searchTools(query, model.items);
  return searchByFields(query, model.items, (i) => [i.name, i.description, i.id, i.localSlug ?? ""]);
}

export function isFavouriteItem(item: DisplayItem, favourites: readonly string[]): boolean {
  return favourites.includes(item.id) || (item.localSlug !== null && favourites.includes(item.localSlug));
}

/**
 * The favourites after toggling an item: a stored id goes (with its local slug when that differs
 * and is stored too); else a stored local slug goes; else the id is added at the end.
 */
export function toggleItemFavourite(favourites: readonly string[], item: DisplayItem): string[] {
  const { id, localSlug } = item;
  if (favourites.includes(id)) {
    const alsoSlug = localSlug !== null && localSlug !== id;
    return favourites.filter((x) => x !== id && !(alsoSlug && x === localSlug));
  }
  if (localSlug !== null && favourites.includes(localSlug)) return favourites.filter((x) => x !== localSlug);
  return [...favourites, id];
}

/** The address an item links to: absolute as given, else a path on the product website. */
export function absoluteItemUrl(href: string, siteBase: string): string {
  if (/^https?:\/\//i.test(href)) return href;
  const base = siteBase.replace(/\/+$/, "");
  return href.startsWith("/") ? `${base}${href}` : `${base}/${href}`;
}
