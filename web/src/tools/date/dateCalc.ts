// 日期计算: days between two dates, both read as midnight UTC.
import { parseStrictYmd, utcDayMs } from "@/memo/calendarDays";

export const DATE_CALC_DEFAULTS = { first: "2026-01-01", second: "2026-10-16" };
export const BAD_DATE = "日期不对";

export function dateCalcLine(first: string, second: string): string {
  const a = parseStrictYmd(first);
  const b = parseStrictYmd(second);
  if (!a || !b) return BAD_DATE;
  const days = Math.round((utcDayMs(b.year, b.month, b.day) - utcDayMs(a.year, a.month, a.day)) / 86400000);
  return `相差 ${days} 天（约 ${(days / 7).toFixed(1)} 周）`;
}
