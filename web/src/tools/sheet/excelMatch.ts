import { fail, type Outcome } from "../result";
import { columnName, inRange, PREVIEW_ROWS, type Table, type WorkbookExport } from "./workbook";

export const MATCH_INTRO = "本机 VLOOKUP 式补全，不上传";
export const UNMATCHED = "未匹配";
export type MatchResult = { table: Table; unmatched: number };

/** Columns brought back before the user ticks any: the second, when there is one. */
export function defaultBroughtColumns(lookup: Table): number[] {
  return lookup.headers.length > 1 ? [1] : [];
}

/** The main table with the ticked lookup columns appended, matched on the trimmed key cells. */
export function matchTables(
  main: Table | undefined,
  mainKey: number,
  lookup: Table | undefined,
  lookupKey: number,
  brought: readonly number[],
): Outcome<MatchResult> {
  if (!main || !lookup) return fail("请选择主表和查找表");
  if (!inRange(main, mainKey)) return fail("主表键列无效");
  if (!inRange(lookup, lookupKey)) return fail("查找表键列无效");
  if (brought.length === 0) return fail("请至少选择一列带回");
  if (!brought.every((c) => inRange(lookup, c))) return fail("带回列无效");
  const index = new Map<string, string[]>();
  for (const row of lookup.rows) {
    const key = (row[lookupKey] ?? "").trim();
    if (key !== "" && !index.has(key)) index.set(key, row);
  }
  let unmatched = 0;
  const rows = main.rows.map((row) => {
    const hit = index.get((row[mainKey] ?? "").trim());
    if (hit) return [...row, ...brought.map((c) => hit[c] ?? "")];
    unmatched++;
    return [...row, ...brought.map((_, i) => (i === 0 ? UNMATCHED : ""))];
  });
  const headers = [...main.headers, ...brought.map((c) => lookup.headers[c] ?? columnName(c))];
  return { ok: true, table: { headers, rows }, unmatched };
}

export function matchSummary(r: MatchResult): string {
  return `共 ${r.table.rows.length} 行，未匹配 ${r.unmatched}`;
}

export function previewNote(rows: number): string | undefined {
  return rows > PREVIEW_ROWS ? `仅预览前 ${PREVIEW_ROWS} 行，共 ${rows} 行` : undefined;
}

export function matchWorkbook(r: MatchResult): WorkbookExport {
  return { fileName: "匹配补全.xlsx", sheets: [{ name: "匹配结果", ...r.table }] };
}
