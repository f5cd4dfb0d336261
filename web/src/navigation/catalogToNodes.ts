// The catalogue file's shape, its check, and its conversion into category nodes and site records.
import type { CatalogSite, CategoryNode } from "@/navigation/types";

export type CatalogSiteEntry = { id?: string; name: string; url: string; icon?: string; desc?: string };
export type CatalogGroup = { id: string; label: string; sites: CatalogSiteEntry[] };
export type CatalogSection = { id: string; label: string; groups: CatalogGroup[] };
export type CatalogCategory = { id: string; label: string; icon?: string; sections: CatalogSection[] };

export type Catalog = {
  version: string;
  updatedAt: string;
  categories: CatalogCategory[];
  tools?: unknown;
};

const isObject = (value: unknown): value is Record<string, unknown> =>
  typeof value === "object" && value !== null && !Array.isArray(value);

const optionalText = (value: unknown) => value === undefined || typeof value === "string";

function isSite(value: unknown): boolean {
  return (
    isObject(value) &&
    typeof value.name === "string" &&
    typeof value.url === "string" &&
    optionalText(value.id) &&
    optionalText(value.icon) &&
    optionalText(value.desc)
  );
}

// An entry with a text id and label whose `childKey` is an array of children passing `child`.
function isEntry(value: unknown, childKey: string, child: (item: unknown) => boolean): boolean {
  if (!isObject(value) || typeof value.id !== "string" || typeof value.label !== "string") return false;
  const children = value[childKey];
  return Array.isArray(children) && children.every(child);
}

const isGroup = (value: unknown) => isEntry(value, "sites", isSite);
const isSection = (value: unknown) => isEntry(value, "groups", isGroup);
const isCategory = (value: unknown) =>
  isEntry(value, "sections", isSection) && optionalText((value as Record<string, unknown>).icon);

/** True when the whole file has the shape the conversion needs. */
export function isValidCatalog(value: unknown): value is Catalog {
  return (
    isObject(value) &&
    typeof value.version === "string" &&
    typeof value.updatedAt === "string" &&
    Array.isArray(value.categories) &&
    value.categories.length > 0 &&
    value.categories.every(isCategory)
  );
}

function node(id: string, name: string, sortOrder: number, parentId: string | null, level: number, slug: string, icon = ""): CategoryNode {
  return { id, name, icon, sortOrder, type: "service", parentId, level, slug };
}

/** Nodes parent first in file order, siblings numbered 10, 20, 30 …; sites in file order. */
export function catalogToNodes(catalog: Catalog): { nodes: CategoryNode[]; sites: CatalogSite[] } {
  const nodes: CategoryNode[] = [];
  const sites: CatalogSite[] = [];
  catalog.categories.forEach((top, i) => {
    nodes.push(node(top.id, top.label, (i + 1) * 10, null, 1, top.id, top.icon ?? ""));
    top.sections.forEach((section, j) => {
      const sectionId = `${top.id}__${section.id}`;
      nodes.push(node(sectionId, section.label, (j + 1) * 10, top.id, 2, section.id));
      section.groups.forEach((group, k) => {
        const groupId = `${sectionId}__${group.id}`;
        nodes.push(node(groupId, group.label, (k + 1) * 10, sectionId, 3, group.id));
        for (const site of group.sites) {
          sites.push({
            id: site.id ?? "",
            name: site.name,
            url: site.url,
            icon: site.icon ?? "",
            description: site.desc ?? "",
            categoryId: groupId,
            occupations: [],
          });
        }
      });
    });
  });
  return { nodes, sites };
}
