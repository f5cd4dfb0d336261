import { fail, type Outcome } from "../result";

export type CsvAlign = "left" | "center" | "right";
export const CSV_ALIGNS: { id: CsvAlign; label: string }[] = [
  { id: "left", label: "左" },
  { id: "center", label: "中" },
  { id: "right", label: "右" },
];
export const CSV_MD_SAMPLE = "name,score\nAlice,95\nBob,88";
export const CSV_ACCEPT = ".csv,text/csv";
const EMPTY = "请粘贴 CSV";
const ALIGN_MARK: Record<CsvAlign, string> = { left: "---", center: ":---:", right: "---:" };

const cellText = (cell: string) => cell.replace(/\|/g, "\\|").replace(/\r\n|\r|\n/g, "<br>") || " ";
const line = (cells: string[]) => `| ${cells.join(" | ")} |`;

/** CSV as a GFM table with the chosen alignment; with the header off the columns are 列1 … 列N. */
export async function csvToMarkdown(text: string, header: boolean, align: CsvAlign): Promise<Outcome<{ markdown: string }>> {
  if (!text.trim()) return fail(EMPTY);
  const Papa = (await import("papaparse")).default;
  const parsed = Papa.parse<string[]>(text, { delimiter: ",", skipEmptyLines: true, dynamicTyping: false, header: false });
  const errors = parsed.errors.filter((e) => e.code !== "UndetectableDelimiter");
  if (errors.length > 0) return fail(errors[0].message || "CSV 解析失败");
  const rows = parsed.data;
  const width = Math.max(0, ...rows.map((r) => r.length));
  if (rows.length === 0 || width === 0) return fail(EMPTY);
  const fit = (r: string[]) => Array.from({ length: width }, (_, i) => cellText(r[i] ?? ""));
  const head = header ? fit(rows[0]) : Array.from({ length: width }, (_, i) => `列${i + 1}`);
  const body = (header ? rows.slice(1) : rows).map(fit);
  const markdown = [line(head), line(Array(width).fill(ALIGN_MARK[align])), ...body.map(line)].join("\n");
  return { ok: true, markdown };
}
