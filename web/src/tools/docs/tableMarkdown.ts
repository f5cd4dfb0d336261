/** The sample the box starts with: a header row and one row, tab-separated as copied from a sheet. */
export const TABLE_SAMPLE = "名称\t链接\nVantu\thttps://example.com";

const row = (cells: string[]) => `| ${cells.join(" | ")} |`;

/** Table text (tabs, or commas when a line has no tab) as a Markdown table; the first row is the header. */
export function tableToMarkdown(text: string): string {
  const rows = text
    .split(/\r?\n/)
    .filter((line) => line.trim() !== "")
    .map((line) => line.split(line.includes("\t") ? "\t" : ","));
  if (rows.length === 0) return "";
  const width = Math.max(...rows.map((r) => r.length));
  const lines = rows.map((r) => row(Array.from({ length: width }, (_, i) => (r[i] ?? "").trim())));
  lines.splice(1, 0, row(Array(width).fill("---")));
  return lines.join("\n");
}
