// 去重排序: per line, trim, remove duplicates and sort.

export type SortOrder = "none" | "asc" | "desc";

export interface DedupeSortOptions {
  dedupe: boolean;
  ignoreCase: boolean;
  trim: boolean;
  sort: SortOrder;
}

export const DEDUPE_SORT_DEFAULTS: DedupeSortOptions = { dedupe: true, ignoreCase: false, trim: true, sort: "asc" };
export const SORT_ORDERS: { id: SortOrder; label: string }[] = [
  { id: "none", label: "不排序" },
  { id: "asc", label: "升序" },
  { id: "desc", label: "降序" },
];
export const DEDUPE_SORT_PLACEHOLDER = "每行一条，粘贴列表";

export function dedupeSortLines(text: string, options: DedupeSortOptions): string {
  let lines = text.split(/\r\n|\r|\n/);
  if (options.trim) lines = lines.map((l) => l.trim());
  if (options.dedupe) {
    const seen = new Set<string>();
    lines = lines.filter((line) => {
      const key = options.ignoreCase ? line.toLowerCase() : line;
      if (seen.has(key)) return false;
      seen.add(key);
      return true;
    });
  }
  if (options.sort !== "none") {
    const collator = new Intl.Collator("zh-CN", {
      numeric: true,
      sensitivity: options.ignoreCase ? "accent" : "variant",
    });
    const direction = options.sort === "desc" ? -1 : 1;
    // Array sort is stable, so equal lines keep their order.
    lines = [...lines].sort((a, b) => direction * collator.compare(a, b));
  }
  return lines.join("\n");
}
