import { fail, type Outcome } from "../result";
import { zipEntries } from "../docs/archive";
import { inRange, writeWorkbook, XLSX_MIME, type Table } from "./workbook";

export const SPLIT_INTRO = "按列值拆分，本机处理不上传";
export type SplitOutput = "sheets" | "zip";
export const SPLIT_OUTPUTS: { id: SplitOutput; label: string }[] = [
  { id: "sheets", label: "多 sheet" },
  { id: "zip", label: "多文件 zip" },
];
export type SplitGroup = { key: string; rows: string[][] };

export const splitColumnLabel = (header: string) => `拆分列：${header}`;
export const groupLine = (g: SplitGroup) => `${g.key}：${g.rows.length} 行`;

/** Rows grouped by their trimmed cell in the column, groups in order of their first row. */
export function splitGroups(table: Table, column: number): Outcome<{ groups: SplitGroup[] }> {
  if (!inRange(table, column)) return fail("拆分列无效");
  const groups = new Map<string, string[][]>();
  for (const row of table.rows) {
    const key = (row[column] ?? "").trim() || "(空)";
    (groups.get(key) ?? groups.set(key, []).get(key)!).push(row);
  }
  return { ok: true, groups: [...groups].map(([key, rows]) => ({ key, rows })) };
}

/**
 * Sheet (and file) names for the groups: characters a sheet name cannot hold become "_",
 * 28 characters at most, and a name already taken gets "_1", "_2" …. Names are compared
 * without case, as the spreadsheet programs and many file systems do.
 */
export function safeGroupNames(keys: readonly string[]): string[] {
  const taken = new Set<string>();
  return keys.map((key) => {
    const safe = key.replace(/[\\/?*[\]:]/g, "_").slice(0, 28) || "分组";
    let name = safe;
    for (let i = 1; taken.has(name.toLowerCase()); i++) name = `${safe.slice(0, 25)}_${i}`;
    taken.add(name.toLowerCase());
    return name;
  });
}

export type SplitFile = { fileName: string; mime: string; bytes: Uint8Array };

/** One workbook with a sheet per group, or an archive of one workbook per group. */
export async function splitExport(table: Table, groups: readonly SplitGroup[], output: SplitOutput): Promise<Outcome<SplitFile>> {
  const names = safeGroupNames(groups.map((g) => g.key));
  if (output === "sheets") {
    const book = await writeWorkbook(groups.map((g, i) => ({ name: names[i], headers: table.headers, rows: g.rows })));
    return book.ok ? { ok: true, fileName: "表格拆分.xlsx", mime: XLSX_MIME, bytes: book.bytes } : book;
  }
  const entries = [];
  for (const [i, g] of groups.entries()) {
    const book = await writeWorkbook([{ name: "数据", headers: table.headers, rows: g.rows }]);
    if (!book.ok) return book;
    entries.push({ name: `${names[i]}.xlsx`, bytes: book.bytes });
  }
  return { ok: true, fileName: "表格拆分.zip", mime: "application/zip", bytes: await zipEntries(entries) };
}
