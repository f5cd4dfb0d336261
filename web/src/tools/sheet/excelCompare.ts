import { fail, type Outcome } from "../result";
import type { Table, WorkbookExport } from "./workbook";

export const COMPARE_INTRO = "本机比对，不上传。支持 xlsx / xls / csv，单文件 ≤ 20MB";
export const COMPARE_NEEDS_BOTH = "请选择文件 A 和文件 B";
export type CompareOptions = { ignoreCase: boolean; trim: boolean };
export const DEFAULT_COMPARE_OPTIONS: CompareOptions = { ignoreCase: false, trim: true };
export type CompareResult = { both: string[]; onlyA: string[]; onlyB: string[] };

export const keyColumnLabel = (header: string) => `键列：${header}`;

/** The first row of every non-empty key, in table order, with its display value. */
function keysOf(table: Table, column: number, options: CompareOptions): Map<string, string> {
  const keys = new Map<string, string>();
  for (const row of table.rows) {
    const value = row[column] ?? "";
    let key = options.trim ? value.trim() : value;
    if (options.ignoreCase) key = key.toLowerCase();
    if (key === "" || keys.has(key)) continue;
    keys.set(key, value.trim() || key);
  }
  return keys;
}

export function compareLists(
  a: Table | undefined,
  aColumn: number,
  b: Table | undefined,
  bColumn: number,
  options: CompareOptions,
): Outcome<CompareResult> {
  if (!a || !b) return fail(COMPARE_NEEDS_BOTH);
  const keysA = keysOf(a, aColumn, options);
  const keysB = keysOf(b, bColumn, options);
  const both: string[] = [];
  const onlyA: string[] = [];
  for (const [key, shown] of keysA) (keysB.has(key) ? both : onlyA).push(shown);
  const onlyB = [...keysB].filter(([key]) => !keysA.has(key)).map(([, shown]) => shown);
  return { ok: true, both, onlyA, onlyB };
}

export function compareSummary(r: CompareResult): string {
  return `交集 ${r.both.length} · 仅 A ${r.onlyA.length} · 仅 B ${r.onlyB.length}`;
}

const valueSheet = (name: string, values: string[]) => ({ name, headers: ["值"], rows: values.map((v) => [v]) });

export function compareWorkbook(r: CompareResult): WorkbookExport {
  return { fileName: "名单比对.xlsx", sheets: [valueSheet("交集", r.both), valueSheet("仅A", r.onlyA), valueSheet("仅B", r.onlyB)] };
}
