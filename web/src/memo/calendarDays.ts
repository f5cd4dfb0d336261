// Calendar dates as "YYYY-MM-DD" texts: parsing and arithmetic on calendar days, free of any clock.

export interface Ymd {
  year: number;
  month: number;
  day: number;
}

export const WEEKDAY_NAMES = ["日", "一", "二", "三", "四", "五", "六"];
const DAY_MS = 86400000;

export function pad2(n: number): string {
  return String(n).padStart(2, "0");
}

/** Month and day padded to two digits; the year printed as given. */
export function formatYmd(year: number, month: number, day: number): string {
  return `${year}-${pad2(month)}-${pad2(day)}`;
}

/** Strict shape, month 1..12 and day 1..31; the day is not checked against its month. */
export function parseYmd(text: string): Ymd {
  const m = /^(\d{4})-(\d{2})-(\d{2})$/.exec(text.trim());
  const month = m ? Number(m[2]) : 0;
  const day = m ? Number(m[3]) : 0;
  if (!m || month < 1 || month > 12 || day < 1 || day > 31) throw new Error(`非法日期：${text}`);
  return { year: Number(m[1]), month, day };
}

export function localYmd(date: Date): Ymd {
  return { year: date.getFullYear(), month: date.getMonth() + 1, day: date.getDate() };
}

export function todayYmd(now: Date = new Date()): string {
  const d = localYmd(now);
  return formatYmd(d.year, d.month, d.day);
}

/** Milliseconds of UTC midnight of a calendar day; days past the month's end roll over. Years below 100 stay as they are. */
export function utcDayMs(year: number, month: number, day: number): number {
  const d = new Date(0);
  d.setUTCFullYear(year, month - 1, day);
  return d.getTime();
}

export function ymdFromUtcMs(ms: number): Ymd {
  const d = new Date(ms);
  return { year: d.getUTCFullYear(), month: d.getUTCMonth() + 1, day: d.getUTCDate() };
}

/** Whether year, month and day name a day that exists (the 29th of February only in leap years). */
export function isRealDate(year: number, month: number, day: number): boolean {
  if (!Number.isInteger(year) || !Number.isInteger(month) || !Number.isInteger(day)) return false;
  const back = ymdFromUtcMs(utcDayMs(year, month, day));
  return back.year === year && back.month === month && back.day === day;
}

/** A strict "YYYY-MM-DD" naming a day that exists, or null. */
export function parseStrictYmd(text: string): Ymd | null {
  const m = /^(\d{4})-(\d{2})-(\d{2})$/.exec(text);
  if (!m) return null;
  const d = { year: Number(m[1]), month: Number(m[2]), day: Number(m[3]) };
  return isRealDate(d.year, d.month, d.day) ? d : null;
}

export function daysInMonth(year: number, month: number): number {
  return ymdFromUtcMs(utcDayMs(year, month + 1, 0)).day;
}

export function clampDayOfMonth(year: number, month: number, day: number): number {
  return Math.min(Math.max(day, 1), daysInMonth(year, month));
}

/** Calendar arithmetic on the parsed date; no clock change can shift it. */
export function addDaysYmd(ymd: string, days: number): string {
  const { year, month, day } = parseYmd(ymd);
  const d = ymdFromUtcMs(utcDayMs(year, month, day + days));
  return formatYmd(d.year, d.month, d.day);
}

export function daysBetween(a: string, b: string): number {
  const x = parseYmd(a);
  const y = parseYmd(b);
  return Math.round((utcDayMs(y.year, y.month, y.day) - utcDayMs(x.year, x.month, x.day)) / DAY_MS);
}

/** 1 (Monday) .. 7 (Sunday). */
export function isoWeekdayOf(ymd: string): number {
  const { year, month, day } = parseYmd(ymd);
  return new Date(utcDayMs(year, month, day)).getUTCDay() || 7;
}

export function nextWeekdayOnOrAfter(ymd: string, weekday: number): string {
  for (let i = 0; i <= 7; i++) {
    const candidate = addDaysYmd(ymd, i);
    if (isoWeekdayOf(candidate) === weekday) return candidate;
  }
  return ymd;
}
