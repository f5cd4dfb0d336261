import type { Table, WorkbookExport } from "./workbook";

export const CLEAN_INTRO = "本机清洗，不上传";
export type CleanSwitch = "trim" | "collapseSpaces" | "dropEmptyRows" | "dropEmptyCols" | "unifyWidth" | "stripNewlines";
export type CleanSwitches = Record<CleanSwitch, boolean>;
export const CLEAN_SWITCHES: { id: CleanSwitch; label: string }[] = [
  { id: "trim", label: "去首尾空格" },
  { id: "collapseSpaces", label: "合并连续空格" },
  { id: "dropEmptyRows", label: "删除空行" },
  { id: "dropEmptyCols", label: "删除空列" },
  { id: "unifyWidth", label: "统一全半角" },
  { id: "stripNewlines", label: "删除换行符" },
];
export const DEFAULT_CLEAN: CleanSwitches = {
  trim: true,
  collapseSpaces: true,
  dropEmptyRows: true,
  dropEmptyCols: false,
  unifyWidth: true,
  stripNewlines: true,
};

export function cleanCell(cell: string, s: CleanSwitches): string {
  let t = cell;
  if (s.stripNewlines) t = t.replace(/[\r\n]+/g, " ");
  if (s.unifyWidth) t = t.replace(/\u3000/g, " ").replace(/[\uFF01-\uFF5E]/g, (c) => String.fromCharCode(c.charCodeAt(0) - 0xfee0));
  if (s.trim) t = t.trim();
  if (s.collapseSpaces) t = t.replace(/[ \t\u00A0]+/g, " ");
  if (s.trim) t = t.trim();
  return t;
}

const blank = (c: string) => c.trim() === "";

/** Cleans every data cell (not the headers), then drops empty rows and columns as switched. */
export function cleanTable(table: Table, s: CleanSwitches): { table: Table; changed: number } {
  let changed = 0;
  let rows = table.rows.map((row) =>
    row.map((cell) => {
      const out = cleanCell(cell, s);
      if (out !== cell) changed++;
      return out;
    }),
  );
  if (s.dropEmptyRows) rows = rows.filter((row) => !row.every(blank));
  let headers = table.headers;
  if (s.dropEmptyCols) {
    const keep = headers.map((_, c) => rows.some((row) => !blank(row[c] ?? "")));
    if (keep.some(Boolean)) {
      headers = headers.filter((_, c) => keep[c]);
      rows = rows.map((row) => row.filter((_, c) => keep[c]));
    }
  }
  return { table: { headers, rows }, changed };
}

export function cleanSummary(r: { table: Table; changed: number }): string {
  return `改了 ${r.changed} 个单元格 · 现 ${r.table.rows.length} 行`;
}

export function cleanWorkbook(t: Table): WorkbookExport {
  return { fileName: "数据清洗.xlsx", sheets: [{ name: "清洗后", ...t }] };
}
