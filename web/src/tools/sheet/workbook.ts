import { fail, type Outcome } from "../result";
import { messageOf } from "../image/picture";

export const WORKBOOK_MAX_BYTES = 20971520;
export const WORKBOOK_ACCEPT = ".xlsx,.xls,.csv";
export const XLSX_MIME = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";
export const PREVIEW_ROWS = 20;
export const HEADER_OPTION = "首行是表头";
export const NEEDS_TABLE = "请先选择表格";

export type Grid = string[][];
export type ParsedWorkbook = { sheets: { name: string; grid: Grid }[] };
export type Table = { headers: string[]; rows: string[][] };
export type SheetToWrite = { name: string; headers: string[]; rows: string[][] };
export type WorkbookExport = { fileName: string; sheets: SheetToWrite[] };

/**
 * Loaded here rather than through the page's library loaders: this module is also the
 * worker's, and the worker bundle should carry the spreadsheet library alone.
 */
const loadXlsx = () => import("xlsx");

/** A file over 20 MiB is refused before it is read; exactly 20 MiB passes. */
export function checkWorkbookSize(file: { name: string; size: number }): Outcome<object> {
  return file.size > WORKBOOK_MAX_BYTES ? fail(`「${file.name}」超过 20MB 限制`) : { ok: true };
}

const two = (n: number) => String(n).padStart(2, "0");

/** A cell as the tools see it: text, with a date as its local day (and time unless midnight). */
export function cellString(value: unknown): string {
  if (value === undefined || value === null) return "";
  if (value instanceof Date) {
    const day = `${String(value.getFullYear()).padStart(4, "0")}-${two(value.getMonth() + 1)}-${two(value.getDate())}`;
    const [h, m, s] = [value.getHours(), value.getMinutes(), value.getSeconds()];
    return h === 0 && m === 0 && s === 0 ? day : `${day} ${two(h)}:${two(m)}:${two(s)}`;
  }
  return String(value);
}

const isContainer = (b: Uint8Array) =>
  (b[0] === 0x50 && b[1] === 0x4b) || (b[0] === 0xd0 && b[1] === 0xcf && b[2] === 0x11 && b[3] === 0xe0);

/**
 * The text of a plain-text sheet (CSV and the like) that is valid UTF-8. Read as bytes, the
 * library would take such a file as Latin-1 and garble every Chinese cell.
 */
function plainText(bytes: Uint8Array): string | undefined {
  if (isContainer(bytes)) return undefined;
  try {
    return new TextDecoder("utf-8", { fatal: true }).decode(bytes).replace(/^\uFEFF/, "");
  } catch {
    return undefined;
  }
}

/**
 * Every sheet of a workbook as rows of cell texts (formatted as the sheet shows them). Cells
 * of a plain-text sheet stay exactly as written: read as values, a date written 2024-01-05
 * would come back as 1/5/24. The bytes come from the user and may be crafted: the
 * screens run this inside a dedicated worker.
 */
export async function parseWorkbook(bytes: Uint8Array): Promise<Outcome<ParsedWorkbook>> {
  try {
    const XLSX = await loadXlsx();
    const text = plainText(bytes);
    const book =
      text === undefined
        ? XLSX.read(bytes, { type: "array", cellDates: true })
        : XLSX.read(text, { type: "string", cellDates: true, raw: true });
    if (book.SheetNames.length === 0) return fail("空工作簿，没有工作表");
    const sheets = book.SheetNames.map((name) => {
      const rows = XLSX.utils.sheet_to_json<unknown[]>(book.Sheets[name], { header: 1, defval: "", raw: false });
      return { name, grid: rows.map((row) => Array.from(row, cellString)) };
    });
    return { ok: true, sheets };
  } catch (e) {
    return fail(messageOf(e, "表格解析失败"));
  }
}

const fitRow = (row: readonly string[], width: number) => Array.from({ length: width }, (_, i) => row[i] ?? "");
export const columnName = (i: number) => `列${i + 1}`;

/** A grid as a table with named columns; with the header option the first row names them. */
export function makeTable(grid: Grid, header: boolean): Outcome<{ table: Table }> {
  if (grid.length === 0 || grid.every((row) => row.every((c) => c.trim() === ""))) return fail("表格为空");
  if (!header) {
    const width = Math.max(...grid.map((r) => r.length));
    return {
      ok: true,
      table: { headers: Array.from({ length: width }, (_, i) => columnName(i)), rows: grid.map((r) => fitRow(r, width)) },
    };
  }
  const headers = grid[0].map((c, i) => c.trim() || columnName(i));
  const seen = new Set<string>();
  const repeated: string[] = [];
  for (const h of headers) {
    if (seen.has(h) && !repeated.includes(h)) repeated.push(h);
    seen.add(h);
  }
  if (repeated.length > 0) return fail(`存在重复列名：${repeated.join("、")}`);
  return { ok: true, table: { headers, rows: grid.slice(1).map((r) => fitRow(r, headers.length)) } };
}

/** A sheet's name as a workbook accepts it: at most 31 characters, never empty. */
export function sheetName(name: string): string {
  return name.slice(0, 31) || "Sheet1";
}

/** The xlsx bytes of one sheet per entry: header row, then the data rows. */
export async function writeWorkbook(sheets: readonly SheetToWrite[]): Promise<Outcome<{ bytes: Uint8Array }>> {
  try {
    const XLSX = await loadXlsx();
    const book = XLSX.utils.book_new();
    for (const s of sheets) XLSX.utils.book_append_sheet(book, XLSX.utils.aoa_to_sheet([s.headers, ...s.rows]), sheetName(s.name));
    const out: ArrayBuffer = XLSX.write(book, { type: "array", bookType: "xlsx" });
    return { ok: true, bytes: new Uint8Array(out) };
  } catch (e) {
    return fail(messageOf(e, "导出失败"));
  }
}

/** A click on a check box (a column, an entry): unticks it, or ticks it after the others. */
export function toggleTicked<T>(ticked: readonly T[], item: T): T[] {
  return ticked.includes(item) ? ticked.filter((i) => i !== item) : [...ticked, item];
}

export const inRange = (table: Table, index: number) => Number.isInteger(index) && index >= 0 && index < table.headers.length;
