import { fail, type Outcome } from "../result";
import { makeTable, type ParsedWorkbook, type Table, type WorkbookExport } from "./workbook";

export const MERGE_INTRO = "本机合并多表，不上传；最多 10 个文件";
export const MERGE_MAX_FILES = 10;
export type MergeHeaderMode = "first" | "union";
export const MERGE_HEADER_MODES: { id: MergeHeaderMode; label: string }[] = [
  { id: "first", label: "表头以第一个为准" },
  { id: "union", label: "表头取并集" },
];
export type MergeEntry = { name: string; table: Table };

export const mergeEntryText = (e: MergeEntry) => `${e.name}（${e.table.rows.length} 行）`;

/**
 * Reads a choice of files in order, each through `read` (size check and parse). The first
 * failure drops the whole choice; a choice that would pass 10 files is refused unread.
 */
export async function readMergeFiles<F extends { name: string }>(
  listed: number,
  files: readonly F[],
  header: boolean,
  read: (file: F) => Promise<Outcome<ParsedWorkbook>>,
): Promise<Outcome<{ entries: MergeEntry[] }>> {
  if (listed + files.length > MERGE_MAX_FILES) return fail(`最多 ${MERGE_MAX_FILES} 个文件`);
  const entries: MergeEntry[] = [];
  for (const file of files) {
    const book = await read(file);
    if (!book.ok) return book;
    const made = makeTable(book.sheets[0].grid, header);
    if (!made.ok) return fail(`${file.name}：${made.error}`);
    entries.push({ name: file.name, table: made.table });
  }
  return { ok: true, entries };
}

/** All tables stacked under one header row, columns matched by header name. */
export function mergeTables(tables: readonly Table[], mode: MergeHeaderMode, dedupe: boolean): Outcome<{ table: Table }> {
  if (tables.length === 0) return fail("请至少添加一张表");
  const headers = mode === "first" ? [...tables[0].headers] : [...new Set(tables.flatMap((t) => t.headers))];
  if (headers.length === 0) return fail("没有可用列");
  const seen = new Set<string>();
  const rows: string[][] = [];
  for (const t of tables) {
    const from = headers.map((h) => t.headers.indexOf(h));
    for (const row of t.rows) {
      const out = from.map((i) => (i < 0 ? "" : (row[i] ?? "")));
      if (dedupe) {
        const key = out.join("\u0001");
        if (seen.has(key)) continue;
        seen.add(key);
      }
      rows.push(out);
    }
  }
  return { ok: true, table: { headers, rows } };
}

export function mergeSummary(t: Table): string {
  return `合并后 ${t.rows.length} 行 · ${t.headers.length} 列`;
}

export function mergeWorkbook(t: Table): WorkbookExport {
  return { fileName: "多表合并.xlsx", sheets: [{ name: "合并", ...t }] };
}
