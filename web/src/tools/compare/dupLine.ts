// 重复行查找: lines that occur more than once.
import { fail, succeed, type Outcome } from "../result";

export interface DupLineOptions {
  ignoreCase: boolean;
  trim: boolean;
  onlyDuplicates: boolean;
}
export interface DupRow {
  text: string;
  count: number;
}
export interface DupLineResult {
  totalLines: number;
  uniqueLines: number;
  duplicateLineKinds: number;
  rows: DupRow[];
  summaryText: string;
  hasDuplicates: boolean;
}

export const DUP_LINE_DEFAULTS: DupLineOptions = { ignoreCase: false, trim: false, onlyDuplicates: true };
export const DUP_LINE_SAMPLE = "a\nb\na\nc\nb";
export const DUP_LINE_PLACEHOLDER = "粘贴多行文本";
const collator = new Intl.Collator("zh-CN");

export function findDuplicateLines(text: string, options: DupLineOptions): Outcome<DupLineResult> {
  if (text.trim() === "") return fail("请输入多行文本");
  const lines = text.split(/\r?\n/);
  const byKey = new Map<string, DupRow>();
  for (const line of lines) {
    const shown = options.trim ? line.trim() : line;
    const key = options.ignoreCase ? shown.toLowerCase() : shown;
    const row = byKey.get(key);
    if (row) row.count++;
    else byKey.set(key, { text: shown, count: 1 });
  }
  const all = [...byKey.values()];
  const duplicateLineKinds = all.filter((r) => r.count > 1).length;
  const hasDuplicates = duplicateLineKinds > 0;
  const rows = (options.onlyDuplicates ? all.filter((r) => r.count > 1) : all).sort(
    (a, b) => b.count - a.count || collator.compare(a.text, b.text),
  );
  const summaryText =
    options.onlyDuplicates && !hasDuplicates ? "没有重复行" : rows.map((r) => `${r.text} ×${r.count}`).join("\n");
  return succeed({ totalLines: lines.length, uniqueLines: byKey.size, duplicateLineKinds, rows, summaryText, hasDuplicates });
}

export function dupStatsLine(r: DupLineResult): string {
  return `总行 ${r.totalLines} · 唯一 ${r.uniqueLines} · 重复行种 ${r.duplicateLineKinds}`;
}

export function dupRowText(row: DupRow): string {
  return `${row.text === "" ? "（空行）" : row.text} ×${row.count}`;
}
