// Workday engine over the official holiday schedules: day classification, holidays, workday arithmetic, ISO week.
import { officialHolidaySchedules, type AdjustedWorkday, type HolidayRange, type HolidaySchedule } from "./holidaySchedules";
import {
  daysBetween, formatYmd, isRealDate, localYmd, parseYmd, utcDayMs, ymdFromUtcMs, daysInMonth, pad2, type Ymd,
} from "./calendarDays";

export type DayType = "holiday" | "adjusted-workday" | "regular-workday" | "weekend";
export type ScheduleStatus = "official" | "weekday-fallback";

export interface DayClassification {
  date: string;
  isWorkday: boolean;
  type: DayType;
  holidayName: string | null;
  scheduleYear: number | null;
  scheduleStatus: ScheduleStatus;
  sourceUrl: string | null;
}

export interface HolidayOverview {
  scheduleOfficial: boolean;
  scheduleNote: string | null;
  todayLabel: string | null;
  nextHoliday: HolidayRange | null;
  daysUntilNext: number | null;
  remainingHolidays: HolidayRange[];
  upcomingTransfers: AdjustedWorkday[];
}

export interface WeekQuarterInfo {
  isoYear: number;
  isoWeek: number;
  quarter: number;
  dayOfQuarter: number;
  daysInQuarter: number;
  quarterProgress: number;
}

interface DayEntry {
  type: "holiday" | "adjusted-workday";
  isWorkday: boolean;
  holidayName: string;
  schedule: HolidaySchedule;
}

const DAY_MS = 86400000;
const STRICT_YMD = /^(\d{4})-(\d{2})-(\d{2})$/;
const dayMap = new Map<string, DayEntry>();
const yearMap = new Map<number, HolidaySchedule>();
// Workdays of each whole scheduled year, walked once; a newly registered year clears it.
const yearWorkdays = new Map<number, number>();

/** Four-digit year, so that dates of every year compare as plain strings. */
function ymdText(d: Ymd): string {
  return `${String(d.year).padStart(4, "0")}-${pad2(d.month)}-${pad2(d.day)}`;
}

function requireText(value: unknown, what: string): void {
  if (typeof value !== "string" || value.trim() === "") throw new TypeError(`${what} must be a non-empty string`);
}

function requireDate(text: unknown): Ymd {
  const m = typeof text === "string" ? STRICT_YMD.exec(text) : null;
  const d = m ? { year: Number(m[1]), month: Number(m[2]), day: Number(m[3]) } : null;
  if (!d || !isRealDate(d.year, d.month, d.day)) throw new TypeError(`invalid calendar date: ${String(text)}`);
  return d;
}

/** Adds one year's arrangement to the maps; a bad record fails loudly so it can never be used. */
export function registerSchedule(schedule: HolidaySchedule): void {
  if (!Number.isInteger(schedule.year)) throw new TypeError("schedule year must be an integer");
  if (yearMap.has(schedule.year)) throw new TypeError(`duplicate schedule year: ${schedule.year}`);
  requireText(schedule.source?.title, "schedule source title");
  requireText(schedule.source?.documentNumber, "schedule document number");
  requireDate(schedule.source.publishedAt);

  const entries = new Map<string, DayEntry>();
  const claim = (date: string, entry: DayEntry) => {
    if (dayMap.has(date) || entries.has(date)) throw new TypeError(`conflicting schedule entry: ${date}`);
    entries.set(date, entry);
  };
  for (const holiday of schedule.holidays) {
    const start = requireDate(holiday.start);
    const end = requireDate(holiday.end);
    requireText(holiday.name, "holiday name");
    if (Math.abs(start.year - schedule.year) > 1 || Math.abs(end.year - schedule.year) > 1) {
      throw new TypeError(`holiday is too far from ${schedule.year}`);
    }
    const from = utcDayMs(start.year, start.month, start.day);
    const to = utcDayMs(end.year, end.month, end.day);
    if (to < from) throw new TypeError(`holiday starts after it ends: ${holiday.name}`);
    // UTC day steps: no local clock change can skip or repeat a day.
    for (let ms = from; ms <= to; ms += DAY_MS) {
      claim(ymdText(ymdFromUtcMs(ms)), { type: "holiday", isWorkday: false, holidayName: holiday.name, schedule });
    }
  }
  for (const workday of schedule.adjustedWorkdays) {
    const date = requireDate(workday.date);
    requireText(workday.relatedHoliday, "adjusted workday related holiday");
    if (Math.abs(date.year - schedule.year) > 1) throw new TypeError(`adjusted workday is too far from ${schedule.year}`);
    claim(ymdText(date), { type: "adjusted-workday", isWorkday: true, holidayName: workday.relatedHoliday, schedule });
  }
  for (const [date, entry] of entries) dayMap.set(date, entry);
  yearMap.set(schedule.year, schedule);
  yearWorkdays.clear();
}

for (const schedule of officialHolidaySchedules) registerSchedule(schedule);

const INVALID_INPUT = "date must be a valid Date object or date string";

function toLocalDate(input: Date | string): Ymd {
  if (input instanceof Date) {
    if (Number.isNaN(input.getTime())) throw new Error(INVALID_INPUT);
    return localYmd(input);
  }
  if (typeof input !== "string" || input.trim() === "") throw new Error(INVALID_INPUT);
  const text = input.trim();
  const m = STRICT_YMD.exec(text);
  if (m) {
    const d = { year: Number(m[1]), month: Number(m[2]), day: Number(m[3]) };
    if (!isRealDate(d.year, d.month, d.day)) throw new Error(`invalid calendar date: ${text}`);
    return d;
  }
  const parsed = new Date(text);
  if (Number.isNaN(parsed.getTime())) throw new Error(INVALID_INPUT);
  return localYmd(parsed);
}

function weekdayOf(d: Ymd): number {
  return new Date(utcDayMs(d.year, d.month, d.day)).getUTCDay();
}

export function classifyDay(input: Date | string): DayClassification {
  const d = toLocalDate(input);
  const date = ymdText(d);
  const entry = dayMap.get(date);
  if (entry) {
    return {
      date,
      isWorkday: entry.isWorkday,
      type: entry.type,
      holidayName: entry.holidayName,
      scheduleYear: entry.schedule.year,
      scheduleStatus: "official",
      sourceUrl: entry.schedule.source.url ?? null,
    };
  }
  const weekday = weekdayOf(d);
  const isWorkday = weekday >= 1 && weekday <= 5;
  const schedule = yearMap.get(d.year);
  return {
    date,
    isWorkday,
    type: isWorkday ? "regular-workday" : "weekend",
    holidayName: null,
    scheduleYear: schedule ? schedule.year : null,
    scheduleStatus: schedule ? "official" : "weekday-fallback",
    sourceUrl: schedule?.source.url ?? null,
  };
}

export function hasOfficialSchedule(year: number): boolean {
  if (!Number.isInteger(year) || year < 0 || year > 9999) return false;
  return classifyDay(ymdText({ year, month: 6, day: 15 })).scheduleStatus === "official";
}

export function isWorkdayYmd(ymd: string): boolean {
  const d = parseYmd(ymd);
  if (!yearMap.has(d.year)) {
    const weekday = weekdayOf(d);
    return weekday >= 1 && weekday <= 5;
  }
  return classifyDay(formatYmd(d.year, d.month, d.day)).isWorkday;
}

/** The name the page's other Parts know it by. */
export const isWorkdayOn = isWorkdayYmd;

/**
 * A date text as a real, canonical day number, or an error. Walking from one day to another ends
 * only on reaching it exactly, so a blank-padded or impossible date must never reach a walk.
 */
function dayNumber(ymd: string): number {
  const d = parseYmd(ymd);
  if (!isRealDate(d.year, d.month, d.day)) throw new Error(`invalid calendar date: ${ymd.trim()}`);
  return utcDayMs(d.year, d.month, d.day) / DAY_MS;
}

function ymdOfDayNumber(n: number): string {
  return ymdText(ymdFromUtcMs(n * DAY_MS));
}

export function yearHolidays(year: number): { holidays: HolidayRange[]; transfers: AdjustedWorkday[] } {
  const holidays: HolidayRange[] = [];
  const transfers: AdjustedWorkday[] = [];
  if (!Number.isInteger(year)) return { holidays, transfers };
  let group: HolidayRange | null = null;
  const first = utcDayMs(year, 1, 1) / DAY_MS;
  const last = utcDayMs(year, 12, 31) / DAY_MS;
  for (let n = first; n <= last; n++) {
    const date = ymdOfDayNumber(n);
    const day = classifyDay(date);
    if (day.type === "holiday" && day.holidayName) {
      if (group && group.name === day.holidayName && group.end === ymdOfDayNumber(n - 1)) group.end = date;
      else {
        group = { name: day.holidayName, start: date, end: date };
        holidays.push(group);
      }
      continue;
    }
    group = null;
    if (day.type === "adjusted-workday") transfers.push({ date, relatedHoliday: day.holidayName || "调休" });
  }
  return { holidays, transfers };
}

export function holidayOverview(today: string): HolidayOverview {
  const t = parseYmd(today);
  if (!yearMap.has(t.year)) {
    return {
      scheduleOfficial: false,
      scheduleNote: `${t.year}年安排未收录`,
      todayLabel: null,
      nextHoliday: null,
      daysUntilNext: null,
      remainingHolidays: [],
      upcomingTransfers: [],
    };
  }
  const todayText = ymdOfDayNumber(dayNumber(today));
  const { holidays, transfers } = yearHolidays(t.year);
  const day = classifyDay(todayText);
  const todayLabel =
    day.type === "holiday" ? day.holidayName
    : day.type === "adjusted-workday" ? (day.holidayName ? `${day.holidayName}补班` : "调休上班")
    : null;
  const remainingHolidays = holidays.filter((h) => h.end >= todayText);
  const nextHoliday = remainingHolidays[0] ?? null;
  return {
    scheduleOfficial: true,
    scheduleNote: null,
    todayLabel,
    nextHoliday,
    daysUntilNext: nextHoliday ? (todayText >= nextHoliday.start ? 0 : daysBetween(todayText, nextHoliday.start)) : null,
    remainingHolidays,
    upcomingTransfers: transfers.filter((x) => x.date >= todayText).slice(0, 6),
  };
}

/** Day numbers count days since 1970-01-01, a Thursday. */
const isMondayToFriday = (n: number) => {
  const weekday = (((n + 4) % 7) + 7) % 7;
  return weekday >= 1 && weekday <= 5;
};

/** Monday-to-Friday days from day number a to b inclusive: whole weeks by arithmetic, the rest by look. */
function weekdaysIn(a: number, b: number): number {
  if (b < a) return 0;
  const length = b - a + 1;
  let count = Math.floor(length / 7) * 5;
  for (let n = a + Math.floor(length / 7) * 7; n <= b; n++) if (isMondayToFriday(n)) count++;
  return count;
}

function walkWorkdays(a: number, b: number): number {
  let count = 0;
  for (let n = a; n <= b; n++) if (isWorkdayYmd(ymdOfDayNumber(n))) count++;
  return count;
}

/**
 * Workdays from day number a to b inclusive. Only days of scheduled years are looked up one by
 * one (a whole scheduled year once); every other stretch counts Monday to Friday by arithmetic,
 * so that a range over centuries costs no more than a few years.
 */
function workdaysIn(a: number, b: number): number {
  let count = 0;
  let cursor = a;
  for (const year of [...yearMap.keys()].sort((x, y) => x - y)) {
    const first = utcDayMs(year, 1, 1) / DAY_MS;
    const last = utcDayMs(year, 12, 31) / DAY_MS;
    const lo = Math.max(cursor, first);
    const hi = Math.min(b, last);
    if (lo > hi) continue;
    count += weekdaysIn(cursor, lo - 1);
    if (lo === first && hi === last) {
      if (!yearWorkdays.has(year)) yearWorkdays.set(year, walkWorkdays(first, last));
      count += yearWorkdays.get(year) ?? 0;
    } else {
      count += walkWorkdays(lo, hi);
    }
    cursor = hi + 1;
  }
  return count + weekdaysIn(cursor, b);
}

/** Workdays stepped onto from a towards b: after a up to b, or negated from b up to the day before a. */
export function workdaysBetween(a: string, b: string): number {
  const from = dayNumber(a);
  const to = dayNumber(b);
  if (to === from) return 0;
  return to > from ? workdaysIn(from + 1, to) : -workdaysIn(to, from - 1);
}

export const ADD_WORKDAYS_MAX_STEPS = 8000;

export function addWorkdays(start: string, n: number): string | null {
  const wanted = Math.floor(n);
  if (!Number.isFinite(wanted) || wanted < 1) return null;
  let day = dayNumber(start);
  let found = 0;
  for (let step = 0; step < ADD_WORKDAYS_MAX_STEPS; step++) {
    day++;
    const date = ymdOfDayNumber(day);
    if (isWorkdayYmd(date) && ++found === wanted) return date;
  }
  return null;
}

export function workdaysUntil(today: string, target: string): number {
  return dayNumber(today) === dayNumber(target) ? 0 : workdaysBetween(today, target);
}

export function isoWeekOf(year: number, month: number, day: number): { isoYear: number; isoWeek: number } {
  const ms = utcDayMs(year, month, day);
  const weekday = new Date(ms).getUTCDay() || 7;
  const thursday = ms + (4 - weekday) * DAY_MS;
  const isoYear = new Date(thursday).getUTCFullYear();
  const dayOfYear = (thursday - utcDayMs(isoYear, 1, 1)) / DAY_MS;
  return { isoYear, isoWeek: Math.ceil((dayOfYear + 1) / 7) };
}

export function quarterRange(year: number, quarter: number): { start: string; end: string } {
  const firstMonth = (quarter - 1) * 3 + 1;
  return {
    start: formatYmd(year, firstMonth, 1),
    end: formatYmd(year, firstMonth + 2, daysInMonth(year, firstMonth + 2)),
  };
}

export function weekQuarterInfo(now: Date = new Date()): WeekQuarterInfo {
  const d = localYmd(now);
  const { isoYear, isoWeek } = isoWeekOf(d.year, d.month, d.day);
  const quarter = Math.ceil(d.month / 3);
  const range = quarterRange(d.year, quarter);
  const first = dayNumber(range.start);
  const daysInQuarter = dayNumber(range.end) - first + 1;
  const dayOfQuarter = utcDayMs(d.year, d.month, d.day) / DAY_MS - first + 1;
  return {
    isoYear,
    isoWeek,
    quarter,
    dayOfQuarter,
    daysInQuarter,
    quarterProgress: daysInQuarter > 0 ? dayOfQuarter / daysInQuarter : 0,
  };
}
