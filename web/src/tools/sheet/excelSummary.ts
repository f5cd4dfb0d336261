import { fail, type Outcome } from "../result";
import { columnName, type Table, type WorkbookExport } from "./workbook";

export const SUMMARY_INTRO = "本机分类汇总，不上传";
export type Aggregation = "sum" | "count" | "avg" | "max" | "min";
export const AGGREGATIONS: { id: Aggregation; label: string }[] = [
  { id: "sum", label: "求和" },
  { id: "count", label: "计数" },
  { id: "avg", label: "平均" },
  { id: "max", label: "最大" },
  { id: "min", label: "最小" },
];
export const DEFAULT_AGGREGATIONS: Aggregation[] = ["sum", "count"];

/** The value columns ticked before the user chooses: the second, or the first of a one-column table. */
export function defaultValueColumns(table: Table): number[] {
  return [table.headers.length > 1 ? 1 : 0];
}

/** A cell as a number: trimmed, thousands commas removed, finite; otherwise null. */
export function cellNumber(cell: string): number | null {
  const t = cell.trim().replace(/,/g, "");
  if (t === "") return null;
  const n = Number(t);
  return Number.isFinite(n) ? n : null;
}

type Stats = { sum: number; count: number; max: number; min: number };

function aggregate(s: Stats, a: Aggregation): string {
  switch (a) {
    case "sum":
      return String(s.sum);
    case "count":
      return String(s.count);
    case "avg":
      return s.count ? String(s.sum / s.count) : "";
    case "max":
      return s.count ? String(s.max) : "";
    case "min":
      return s.count ? String(s.min) : "";
  }
}

/** One row per group (in order of first appearance) with the chosen aggregations of each value column. */
export function summarize(
  table: Table,
  groupColumns: readonly number[],
  valueColumns: readonly number[],
  aggregations: readonly Aggregation[],
): Outcome<{ table: Table }> {
  if (groupColumns.length === 0) return fail("请至少选择一个分组列");
  if (valueColumns.length === 0) return fail("请至少选择一个数值列");
  if (aggregations.length === 0) return fail("请至少选择一种聚合方式");
  const groups = new Map<string, { labels: string[]; stats: Stats[] }>();
  for (const row of table.rows) {
    const labels = groupColumns.map((c) => (row[c] ?? "").trim());
    const key = labels.join("\u0001");
    let group = groups.get(key);
    if (!group) {
      group = { labels, stats: valueColumns.map(() => ({ sum: 0, count: 0, max: -Infinity, min: Infinity })) };
      groups.set(key, group);
    }
    valueColumns.forEach((c, i) => {
      const n = cellNumber(row[c] ?? "");
      if (n === null) return;
      const s = group.stats[i];
      s.sum += n;
      s.count++;
      s.max = Math.max(s.max, n);
      s.min = Math.min(s.min, n);
    });
  }
  const header = (c: number) => table.headers[c] ?? columnName(c);
  const labelOf = (a: Aggregation) => AGGREGATIONS.find((x) => x.id === a)!.label;
  const headers = [
    ...groupColumns.map(header),
    ...valueColumns.flatMap((c) => aggregations.map((a) => `${header(c)}_${labelOf(a)}`)),
  ];
  const rows = [...groups.values()].map((g) => [...g.labels, ...g.stats.flatMap((s) => aggregations.map((a) => aggregate(s, a)))]);
  return { ok: true, table: { headers, rows } };
}

export function summaryWorkbook(t: Table): WorkbookExport {
  return { fileName: "分类汇总.xlsx", sheets: [{ name: "汇总", ...t }] };
}
