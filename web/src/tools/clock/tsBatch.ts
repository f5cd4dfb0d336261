// 批量时间戳: many timestamps or dates at once, as a table and as TSV.
import { zonedDateTimeText } from "./zonedTime";

export type BatchMode = "ts2date" | "date2ts";
export type BatchKind = "秒" | "毫秒" | "日期" | "错误";

export interface BatchRow {
  raw: string;
  kind: BatchKind;
  utc: string;
  shanghai: string;
  iso: string;
  seconds: number | null;
  millis: number | null;
  error: string;
}

export const BATCH_MODES: { id: BatchMode; label: string }[] = [
  { id: "ts2date", label: "时间戳 → 日期" },
  { id: "date2ts", label: "日期 → 时间戳" },
];
export const BATCH_SAMPLES: Record<BatchMode, string> = {
  ts2date: "1700000000\n1700000000000",
  date2ts: "2023-11-15 06:13:20",
};
export const BATCH_NOTE = "本地时区按设备时区显示；表中「本地」列为 Asia/Shanghai";
export const BATCH_EMPTY = "输入多行后自动转换";

const HEADERS: Record<BatchMode, string[]> = {
  ts2date: ["原始值", "类型", "UTC", "本地(Asia/Shanghai)", "ISO 8601"],
  date2ts: ["原始值", "类型", "秒", "毫秒", "UTC", "本地(Asia/Shanghai)", "ISO 8601"],
};

function goodRow(raw: string, kind: BatchKind, millis: number): BatchRow {
  return {
    raw,
    kind,
    utc: zonedDateTimeText(millis, "UTC"),
    shanghai: zonedDateTimeText(millis, "Asia/Shanghai"),
    iso: new Date(millis).toISOString(),
    seconds: Math.floor(millis / 1000),
    millis,
    error: "",
  };
}

function errorRow(raw: string, error: string): BatchRow {
  return { raw, kind: "错误", utc: "", shanghai: "", iso: "", seconds: null, millis: null, error };
}

function timestampRow(raw: string): BatchRow {
  const t = raw.trim();
  if (!/^-?\d+$/.test(t)) return errorRow(raw, "不是数字时间戳");
  const digits = t.replace("-", "").length;
  if (digits !== 10 && digits !== 13) return errorRow(raw, "须为 10 位秒或 13 位毫秒");
  const millis = digits === 10 ? Number(t) * 1000 : Number(t);
  if (Number.isNaN(new Date(millis).getTime())) return errorRow(raw, "时间戳无效");
  return goodRow(raw, digits === 10 ? "秒" : "毫秒", millis);
}

function dateRow(raw: string): BatchRow {
  const t = raw.trim();
  const withT = !t.includes("T") && /^\d{4}-\d{2}-\d{2}\s+\d/.test(t) ? t.replace(/^(\d{4}-\d{2}-\d{2})\s+/, "$1T") : t;
  let millis = Date.parse(withT);
  if (Number.isNaN(millis)) millis = Date.parse(t);
  if (Number.isNaN(millis)) return errorRow(raw, "日期格式不正确");
  return goodRow(raw, "日期", millis);
}

function tsvLine(row: BatchRow, mode: BatchMode): string {
  if (mode === "ts2date") {
    return (row.error ? [row.raw, "错误", "", "", row.error] : [row.raw, row.kind, row.utc, row.shanghai, row.iso]).join("\t");
  }
  return (
    row.error
      ? [row.raw, "错误", "", "", "", "", row.error]
      : [row.raw, row.kind, String(row.seconds), String(row.millis), row.utc, row.shanghai, row.iso]
  ).join("\t");
}

export function batchConvert(text: string, mode: BatchMode): { rows: BatchRow[]; tsv: string; errorCount: number } {
  const lines = text.split(/\r?\n/).filter((l) => l.trim() !== "");
  if (lines.length === 0) return { rows: [], tsv: "", errorCount: 0 };
  const rows = lines.map(mode === "ts2date" ? timestampRow : dateRow);
  const tsv = [HEADERS[mode].join("\t"), ...rows.map((r) => tsvLine(r, mode))].join("\n");
  return { rows, tsv, errorCount: rows.filter((r) => r.error).length };
}
