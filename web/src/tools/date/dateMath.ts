// 日期加减: a date plus or minus a number of calendar days.
import { formatYmd, parseStrictYmd, utcDayMs, ymdFromUtcMs } from "@/memo/calendarDays";
import { BAD_DATE } from "./dateCalc";

export const DATE_MATH_DEFAULTS = { date: "2026-10-16", days: "7" };

/** The date that many days later (earlier when negative); an empty day count reads 0. */
export function dateMathText(dateText: string, daysText: string | number): string {
  const d = parseStrictYmd(dateText);
  const days = Number(daysText);
  if (!d || !Number.isFinite(days)) return BAD_DATE;
  const r = ymdFromUtcMs(utcDayMs(d.year, d.month, d.day + Math.trunc(days)));
  return formatYmd(r.year, r.month, r.day);
}
