// 时间戳转换: a Unix timestamp to a date and a date to a timestamp.
import { fail, succeed, type Outcome } from "../result";

export interface TimestampResult {
  seconds: number;
  millis: number;
  utc: string;
  local: string;
}

export const TIMESTAMP_PLACEHOLDER = "时间戳或日期，例如 1726890000 / 2026-09-21T10:00:00Z";

function result(millis: number): TimestampResult {
  const date = new Date(millis);
  return {
    seconds: Math.floor(millis / 1000),
    millis,
    utc: date.toISOString(),
    local: date.toLocaleString("zh-CN", { hour12: false }),
  };
}

export function parseTimestamp(text: string): Outcome<TimestampResult> {
  const t = text.trim();
  if (t === "") return fail("请先输入时间戳");
  if (!/^-?\d+$/.test(t)) return fail("时间戳必须是数字");
  const digits = t.replace("-", "").length;
  if (digits !== 10 && digits !== 13) return fail("请输入 10 位秒级或 13 位毫秒级时间戳");
  const millis = digits === 10 ? Number(t) * 1000 : Number(t);
  if (Number.isNaN(new Date(millis).getTime())) return fail("时间戳无效");
  return succeed(result(millis));
}

/** ISO date-only texts are UTC midnight, date-times without an offset are local, as the platform parses them. */
export function parseDateText(text: string): Outcome<TimestampResult> {
  const t = text.trim();
  if (t === "") return fail("请先输入日期");
  const millis = Date.parse(t);
  if (Number.isNaN(millis)) return fail("日期格式不正确");
  return succeed(result(millis));
}

export function timestampLines(r: TimestampResult): string[] {
  return [`秒级：${r.seconds}`, `毫秒：${r.millis}`, `UTC：${r.utc}`, `本地：${r.local}`];
}

export function currentUnixSeconds(now: number = Date.now()): number {
  return Math.floor(now / 1000);
}

/** The line above the input, refreshed every second. */
export function currentTimestampLine(now: number = Date.now()): string {
  return `当前时间戳（秒）：${currentUnixSeconds(now)}`;
}
