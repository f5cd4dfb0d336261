import { fail, type Outcome } from "../result";
import { PREVIEW_ROWS, type Table, type WorkbookExport } from "./workbook";

export const DEDUPE_INTRO = "本机查重去重，不上传";
export type DedupeOptions = { ignoreCase: boolean; ignoreSpace: boolean };
export const DEFAULT_DEDUPE_OPTIONS: DedupeOptions = { ignoreCase: false, ignoreSpace: true };
export type DuplicateGroup = { display: string; count: number; rows: number[] };
export type DedupeResult = { groups: DuplicateGroup[]; unique: string[][] };

/** Key columns always stand in ascending order, whatever order they were ticked in. */
export function toggleKeyColumn(columns: readonly number[], index: number): number[] {
  const next = columns.includes(index) ? columns.filter((c) => c !== index) : [...columns, index];
  return next.sort((a, b) => a - b);
}

export function dedupeRows(table: Table, keyColumns: readonly number[], options: DedupeOptions): Outcome<DedupeResult> {
  if (keyColumns.length === 0) return fail("请至少选择一个键列");
  const byKey = new Map<string, { display: string; rows: number[]; first: string[] }>();
  table.rows.forEach((row, i) => {
    const cells = keyColumns.map((c) => row[c] ?? "");
    const key = cells
      .map((c) => (options.ignoreSpace ? c.trim() : c))
      .map((c) => (options.ignoreCase ? c.toLowerCase() : c))
      .join("\u0001");
    const seen = byKey.get(key);
    if (seen) seen.rows.push(i + 1);
    else byKey.set(key, { display: cells.map((c) => c.trim()).join(" | "), rows: [i + 1], first: row });
  });
  const all = [...byKey.values()];
  return {
    ok: true,
    groups: all.filter((g) => g.rows.length > 1).map((g) => ({ display: g.display, count: g.rows.length, rows: g.rows })),
    unique: all.map((g) => g.first),
  };
}

export function dedupeSummary(r: DedupeResult): string {
  return `重复组 ${r.groups.length} · 去重后 ${r.unique.length} 行`;
}

/** The duplicate groups the screen lists: the first 20. */
export function groupLines(r: DedupeResult): string[] {
  return r.groups.slice(0, PREVIEW_ROWS).map((g) => `${g.display} ×${g.count}（行 ${g.rows.join(",")}）`);
}

export function dedupeWorkbook(table: Table, r: DedupeResult): WorkbookExport {
  return {
    fileName: "去重查重.xlsx",
    sheets: [
      { name: "重复组", headers: ["键", "次数", "行号"], rows: r.groups.map((g) => [g.display, String(g.count), g.rows.join(",")]) },
      { name: "去重后", headers: table.headers, rows: r.unique },
    ],
  };
}
