// The sites of a level-2 category and their sections by level-3 category.
import { searchSites } from "@/navigation/siteCommands";
import type { CategoryNode, SearchItem } from "@/navigation/types";

export const siteKey = (site: Pick<SearchItem, "id" | "url">) => site.id || site.url;

/** The sites of a level-2 category: searched by its id, else by each of its children merged. */
export async function searchCategorySites(levelTwoId: string, levelThreeIds: readonly string[], uid: string | null): Promise<SearchItem[]> {
  try {
    const answer = await searchSites(levelTwoId, uid);
    if (answer.items?.length) return answer.items;
  } catch (error) {
    if (levelThreeIds.length === 0) throw error;
  }
  if (levelThreeIds.length === 0) return [];
  const answers = await Promise.all(
    levelThreeIds.map((id) => searchSites(id, uid).then((a) => a.items ?? [], () => [] as SearchItem[])),
  );
  const seen = new Set<string>();
  return answers.flat().filter((site) => {
    const key = siteKey(site);
    if (seen.has(key)) return false;
    seen.add(key);
    return true;
  });
}

export type SiteSection = { id: string; title: string; sites: SearchItem[] };

/** One section per level-3 child that has sites, then one "其他" per unknown category. */
export function siteSections(levelThree: readonly CategoryNode[], results: readonly SearchItem[]): SiteSection[] {
  const byCategory = new Map<string, SearchItem[]>();
  for (const site of results) {
    const key = site.category || "ungrouped";
    const list = byCategory.get(key);
    if (list) list.push(site);
    else byCategory.set(key, [site]);
  }
  const known = new Set(levelThree.map((n) => n.id));
  const sections: SiteSection[] = [];
  for (const node of levelThree) {
    const sites = byCategory.get(node.id);
    if (sites) sections.push({ id: node.id, title: node.name, sites });
  }
  for (const [id, sites] of byCategory) {
    if (!known.has(id)) sections.push({ id, title: "其他", sites });
  }
  return sections;
}

/** The first 15 characters of a trimmed description. */
export function shortDescription(text: string | null | undefined): string {
  return Array.from((text ?? "").trim()).slice(0, 15).join("");
}
