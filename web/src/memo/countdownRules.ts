// Recurrence rules of countdown reminders: reading, labels, the next occurrence and building from the editor.
import {
  addDaysYmd, clampDayOfMonth, formatYmd, isoWeekdayOf, nextWeekdayOnOrAfter, parseYmd, daysInMonth,
} from "./calendarDays";

export type Recurrence = "once" | "weekly" | "monthly" | "quarterly" | "yearly";
export type QuarterMode = "start" | "end" | "md";

export interface CountdownRule {
  date?: string;
  weekday?: number;
  endWeekday?: number | null;
  day?: number;
  endDay?: number | null;
  month?: number;
  quarterMode?: QuarterMode | string;
}

export interface Occurrence {
  remindYmd: string;
  endYmd: string | null;
  inRange: boolean;
  ruleLabel: string;
}

export const CATEGORY_LABELS: Record<string, string> = { work: "工作", personal: "个人", business: "商务" };
export const RECURRENCE_LABELS: Record<Recurrence, string> = {
  once: "一次性",
  weekly: "每周",
  monthly: "每月",
  quarterly: "每季",
  yearly: "每年",
};
export const WEEKDAY_LABELS: Record<number, string> = {
  1: "周一", 2: "周二", 3: "周三", 4: "周四", 5: "周五", 6: "周六", 7: "周日",
};
export const QUARTER_MODE_LABELS: Record<QuarterMode, string> = { start: "季初", end: "季末", md: "指定月日" };

const clamp = (n: number, lo: number, hi: number) => Math.min(Math.max(Math.trunc(n), lo), hi);

function isPlainObject(value: unknown): value is Record<string, unknown> {
  return typeof value === "object" && value !== null && !Array.isArray(value);
}

/** A value as a whole number; one that is not a finite number becomes the fallback. */
function whole(value: unknown, fallback: number): number {
  const n = Number(value);
  return Number.isFinite(n) ? Math.trunc(n) : fallback;
}

export function ruleFromTargetDate(targetDate: string, recurrence: string): CountdownRule {
  if (recurrence === "once") return { date: targetDate };
  let parsed;
  try {
    parsed = parseYmd(targetDate);
  } catch {
    return {};
  }
  switch (recurrence) {
    case "weekly":
      return { weekday: isoWeekdayOf(targetDate) };
    case "monthly":
      return { day: parsed.day };
    case "quarterly":
      return { quarterMode: "md", month: parsed.month, day: parsed.day };
    case "yearly":
      return { month: parsed.month, day: parsed.day };
    default:
      return {};
  }
}

export function readCountdownRule(targetDate: string, recurrence: string, rule: unknown): CountdownRule {
  const r = isPlainObject(rule) ? rule : {};
  const present = (v: unknown) => v !== null && v !== undefined;
  if (!(r.date || r.quarterMode || present(r.weekday) || present(r.day) || present(r.month))) {
    return ruleFromTargetDate(targetDate, recurrence);
  }
  const out: CountdownRule = {};
  if (r.date) out.date = String(r.date);
  if (present(r.weekday)) out.weekday = whole(r.weekday, 1);
  if (present(r.day)) out.day = whole(r.day, 1);
  if (present(r.month)) out.month = whole(r.month, 1);
  out.endWeekday = present(r.endWeekday) ? whole(r.endWeekday, out.weekday ?? 1) : null;
  out.endDay = present(r.endDay) ? whole(r.endDay, out.day ?? 1) : null;
  if (r.quarterMode) out.quarterMode = r.quarterMode as string;
  return out;
}

const weekdayLabel = (n: number) => WEEKDAY_LABELS[n] ?? `周${n}`;

export function countdownRuleLabel(recurrence: string, rule: CountdownRule): string {
  switch (recurrence) {
    case "once":
      return rule.date || "一次性";
    case "weekly": {
      const w = rule.weekday ?? 1;
      const e = rule.endWeekday;
      return e !== null && e !== undefined && e !== w ? `每${weekdayLabel(w)}–${weekdayLabel(e)}` : `每${weekdayLabel(w)}`;
    }
    case "monthly": {
      const d = rule.day ?? 1;
      const e = rule.endDay;
      return e !== null && e !== undefined && e !== d ? `每月 ${d}–${e} 号` : `每月 ${d} 号`;
    }
    case "quarterly": {
      if (rule.quarterMode === "start") return "每季初";
      if (rule.quarterMode === "end") return "每季末";
      const m = rule.month ?? 1;
      const d = rule.day ?? 1;
      const e = rule.endDay;
      return e !== null && e !== undefined && e !== d ? `每季 ${m}/${d}–${e}` : `每季 ${m}/${d}`;
    }
    default: {
      const m = rule.month ?? 1;
      const d = rule.day ?? 1;
      const e = rule.endDay;
      if (e === null || e === undefined || e === d) return `每年 ${m}/${d}`;
      // An end before the start lies in the following month.
      const endMonth = e < d ? (m % 12) + 1 : m;
      return `每年 ${m}/${d}–${endMonth}/${e}`;
    }
  }
}

export function quarterEdgeDate(year: number, quarter: number, mode: string): string {
  const firstMonth = (quarter - 1) * 3 + 1;
  if (mode === "start") return formatYmd(year, firstMonth, 1);
  return formatYmd(year, firstMonth + 2, daysInMonth(year, firstMonth + 2));
}

/** The calendar month `offset` months after (year, month). */
function shiftMonth(year: number, month: number, offset: number): { year: number; month: number } {
  const index = year * 12 + (month - 1) + offset;
  return { year: Math.floor(index / 12), month: (index % 12) + 1 };
}

type Span = { start: string; end: string | null };

function weeklySpan(rule: CountdownRule, today: string): Span {
  const w = clamp(rule.weekday ?? 1, 1, 7);
  const rawEnd = rule.endWeekday;
  const endWeekday = rawEnd !== null && rawEnd !== undefined ? clamp(rawEnd, 1, 7) : null;
  const e = endWeekday !== null && endWeekday !== w ? endWeekday : null;
  const back = (isoWeekdayOf(today) - w + 7) % 7;
  const latest = addDaysYmd(today, -back);
  const latestEnd = e !== null ? nextWeekdayOnOrAfter(latest, e) : latest;
  if (latestEnd >= today) return { start: latest, end: latestEnd !== latest ? latestEnd : null };
  const next = nextWeekdayOnOrAfter(today, w);
  const nextEnd = e !== null ? nextWeekdayOnOrAfter(next, e) : null;
  return { start: next, end: nextEnd !== null && nextEnd !== next ? nextEnd : null };
}

function endDayOf(rule: CountdownRule, startDay: number): number | null {
  const raw = rule.endDay;
  if (raw === null || raw === undefined) return null;
  const e = clamp(raw, 1, 31);
  return e !== startDay ? e : null;
}

/**
 * The day range in a month: the start clamped to the month, and the end clamped to the same month,
 * or to the following one when the end day comes before the start day (the 25th to the 5th).
 */
function dayRangeIn(year: number, month: number, d: number, e: number | null): Span {
  const start = formatYmd(year, month, clampDayOfMonth(year, month, d));
  if (e === null) return { start, end: null };
  const endMonth = e < d ? shiftMonth(year, month, 1) : { year, month };
  return { start, end: formatYmd(endMonth.year, endMonth.month, clampDayOfMonth(endMonth.year, endMonth.month, e)) };
}

function monthlySpan(rule: CountdownRule, today: string): Span | null {
  const d = clamp(rule.day ?? 1, 1, 31);
  const e = endDayOf(rule, d);
  const t = parseYmd(today);
  // One month back: a range begun last month may still be running.
  for (let i = -1; i < 36; i++) {
    const { year, month } = shiftMonth(t.year, t.month, i);
    const { start, end } = dayRangeIn(year, month, d, e);
    if ((end ?? start) >= today) return { start, end: end === start ? null : end };
  }
  return null;
}

function quarterlySpan(rule: CountdownRule, today: string): Span | null {
  const mode = rule.quarterMode ?? "md";
  const t = parseYmd(today);
  const firstQuarter = Math.floor((t.month - 1) / 3);
  // One quarter back: a range begun in the last quarter may still be running.
  for (let i = -1; i < 24; i++) {
    const index = firstQuarter + i;
    const year = t.year + Math.floor(index / 4);
    const quarter = (((index % 4) + 4) % 4) + 1;
    const firstMonth = (quarter - 1) * 3 + 1;
    let start: string;
    let end: string | null = null;
    if (mode === "start" || mode === "end") {
      start = quarterEdgeDate(year, quarter, mode);
    } else {
      const position = ((clamp(rule.month ?? firstMonth, 1, 12) - 1) % 3) + 1;
      const month = firstMonth + position - 1;
      const d = clamp(rule.day ?? 1, 1, 31);
      ({ start, end } = dayRangeIn(year, month, d, endDayOf(rule, d)));
    }
    if ((end ?? start) >= today) return { start, end: end === start ? null : end };
  }
  return null;
}

function yearlySpan(rule: CountdownRule, today: string): Span | null {
  const m = clamp(rule.month ?? 1, 1, 12);
  const d = clamp(rule.day ?? 1, 1, 31);
  const e = endDayOf(rule, d);
  const t = parseYmd(today);
  // One year back: a range begun last December may still be running.
  for (let i = -1; i < 8; i++) {
    // The end stays even when clamping to the month made it equal to the start.
    const { start, end } = dayRangeIn(t.year + i, m, d, e);
    if ((end ?? start) >= today) return { start, end };
  }
  return null;
}

export function nextOccurrence(recurrence: string, rule: CountdownRule, today: string, targetDate?: string): Occurrence {
  const effective: CountdownRule =
    Object.keys(rule).length > 0 ? rule : targetDate ? ruleFromTargetDate(targetDate, recurrence) : {};
  let span: Span | null;
  switch (recurrence) {
    case "once":
      span = { start: effective.date || targetDate || today, end: null };
      break;
    case "weekly":
      span = weeklySpan(effective, today);
      break;
    case "monthly":
      span = monthlySpan(effective, today);
      break;
    case "quarterly":
      span = quarterlySpan(effective, today);
      break;
    default:
      span = yearlySpan(effective, today);
  }
  const { start, end } = span ?? { start: today, end: null };
  return {
    remindYmd: start,
    endYmd: end,
    inRange: today >= start && today <= (end ?? start),
    // A once rule is labelled by its occurrence date, which may come from the target date.
    ruleLabel: recurrence === "once" ? start : countdownRuleLabel(recurrence, effective),
  };
}

/** The editor's fields: a rule whose quarter mode is one of the three it offers. */
export type RuleFields = Omit<CountdownRule, "quarterMode"> & { quarterMode?: QuarterMode };

/** The rule the editor's fields describe, and the target date to store with it. */
export function normalizeCountdownRule(
  recurrence: string,
  fields: RuleFields,
  today: string,
): { rule: CountdownRule; targetDate: string } {
  let rule: CountdownRule;
  switch (recurrence) {
    case "once":
      rule = { date: fields.date || today };
      break;
    case "weekly":
      rule = { weekday: fields.weekday ?? 1, endWeekday: fields.endWeekday ?? null };
      break;
    case "monthly":
      rule = { day: fields.day ?? 1, endDay: fields.endDay ?? null };
      break;
    case "quarterly":
      rule = { quarterMode: fields.quarterMode ?? "start", endDay: fields.endDay ?? null };
      if (fields.month !== undefined) rule.month = fields.month;
      if (fields.day !== undefined) rule.day = fields.day;
      break;
    default:
      rule = { month: fields.month ?? 1, day: fields.day ?? 1, endDay: fields.endDay ?? null };
  }
  return { rule, targetDate: nextOccurrence(recurrence, rule, today).remindYmd };
}
