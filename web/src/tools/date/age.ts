// 年龄计算: age in full years, nominal age, days lived and the next birthday.
import { formatYmd, parseStrictYmd, utcDayMs, type Ymd } from "@/memo/calendarDays";
import { fail, succeed, type Outcome } from "../result";

export const AGE_DEFAULTS = { birth: "2000-01-01" };
export const AGE_SAMPLE = { birth: "1990-05-20", base: "2026-10-26" };
export const AGE_NOTE = "周岁按生日是否已过计算；虚岁按年份差 +1";

const WEEKDAYS = ["日", "一", "二", "三", "四", "五", "六"];
const DAY_MS = 86400000;

export interface AgeResult {
  birthYmd: string;
  baseYmd: string;
  ageYears: number;
  xuSui: number;
  daysLived: number;
  daysToNextBirthday: number;
  nextBirthdayYmd: string;
  nextBirthdayWeekday: string;
}

const isLeap = (y: number) => (y % 4 === 0 && y % 100 !== 0) || y % 400 === 0;

/** The birthday in a year; 29 February falls on 28 February outside leap years. */
function birthdayIn(year: number, birth: Ymd): Ymd {
  const day = birth.month === 2 && birth.day === 29 && !isLeap(year) ? 28 : birth.day;
  return { year, month: birth.month, day };
}

const dayMs = (d: Ymd) => utcDayMs(d.year, d.month, d.day);

export function ageOn(birthText: string, baseText: string): Outcome<AgeResult> {
  const birth = parseStrictYmd(birthText);
  if (!birth) return fail("出生日期无效");
  const base = parseStrictYmd(baseText);
  if (!base) return fail("基准日期无效");
  const daysLived = Math.round((dayMs(base) - dayMs(birth)) / DAY_MS);
  if (daysLived < 0) return fail("基准日早于出生日，尚未出生");
  const thisYear = birthdayIn(base.year, birth);
  const beforeBirthday = dayMs(base) < dayMs(thisYear);
  const next = beforeBirthday ? thisYear : birthdayIn(base.year + 1, birth);
  return succeed({
    birthYmd: formatYmd(birth.year, birth.month, birth.day),
    baseYmd: formatYmd(base.year, base.month, base.day),
    ageYears: base.year - birth.year - (beforeBirthday ? 1 : 0),
    xuSui: base.year - birth.year + 1,
    daysLived,
    daysToNextBirthday: Math.round((dayMs(next) - dayMs(base)) / DAY_MS),
    nextBirthdayYmd: formatYmd(next.year, next.month, next.day),
    nextBirthdayWeekday: "星期" + WEEKDAYS[new Date(dayMs(next)).getUTCDay()],
  });
}

export function ageLines(r: AgeResult): string[] {
  return [
    `周岁：${r.ageYears}`,
    `虚岁：${r.xuSui}`,
    `已过天数：${r.daysLived}`,
    `下次生日：${r.nextBirthdayYmd}（${r.nextBirthdayWeekday}），还有 ${r.daysToNextBirthday} 天`,
  ];
}
