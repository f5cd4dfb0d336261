// 周数 / 季度: the ISO week number and quarter of a date.
import { parseStrictYmd } from "@/memo/calendarDays";
import { isoWeekOf } from "@/memo/workdayEngine";
import { BAD_DATE } from "./dateCalc";

export const WEEK_QUARTER_DEFAULT = "2026-10-16";

/** The calendar year of the date is shown even where its ISO week belongs to the next or previous year. */
export function weekQuarterLine(dateText: string): string {
  const d = parseStrictYmd(dateText);
  if (!d) return BAD_DATE;
  const { isoWeek } = isoWeekOf(d.year, d.month, d.day);
  const quarter = Math.floor((d.month - 1) / 3) + 1;
  return `${d.year} 年第 ${isoWeek} 周，第 ${quarter} 季度`;
}
