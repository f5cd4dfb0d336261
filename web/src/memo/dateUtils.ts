// Date helpers of the memo subsystem: the calendar-day helpers and the lunar information of a day.
import { Solar } from "lunar-javascript";
import { WEEKDAY_NAMES, formatYmd, localYmd } from "./calendarDays";

export * from "./calendarDays";

export interface DayInfo {
  solarDate: string;
  weekday: number;
  weekdayText: string;
  lunarText: string;
  jieQi: string | null;
  nextJieQi: string | null;
  nextJieQiDate: string | null;
}

export function lunarDayInfo(year: number, month: number, day: number): DayInfo {
  const solar = Solar.fromYmd(year, month, day);
  const lunar = solar.getLunar();
  const weekday = solar.getWeek();
  const jieQi = lunar.getJieQi().trim();
  const next = lunar.getNextJieQi(true);
  const nextName = next ? next.getName().trim() : "";
  return {
    solarDate: formatYmd(year, month, day),
    weekday,
    weekdayText: "星期" + WEEKDAY_NAMES[weekday],
    lunarText: `${lunar.getMonthInChinese()}月${lunar.getDayInChinese()}`,
    jieQi: jieQi || null,
    nextJieQi: nextName || null,
    nextJieQiDate: next && nextName ? next.getSolar().toYmd() : null,
  };
}

export function todayInfo(now: Date = new Date()): DayInfo {
  const d = localYmd(now);
  return lunarDayInfo(d.year, d.month, d.day);
}
