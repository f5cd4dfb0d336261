// 工作日计算: whether a day is worked under the official schedules, and workdays in a range.
import { formatYmd, parseYmd, parseStrictYmd, utcDayMs, ymdFromUtcMs } from "@/memo/calendarDays";
import { classifyDay, hasOfficialSchedule, isWorkdayOn } from "@/memo/workdayEngine";
import { fail, succeed, type Outcome } from "../result";

export type WorkdayKind = "holiday" | "adjusted-workday" | "weekend" | "workday" | "fallback-workday" | "fallback-weekend";

export const WORKDAY_KIND_LABELS: Record<WorkdayKind, string> = {
  holiday: "法定假日",
  "adjusted-workday": "调休上班",
  weekend: "周末",
  workday: "工作日",
  "fallback-workday": "工作日",
  "fallback-weekend": "周末",
};
export const WORKDAY_MODES = [
  { id: "day", label: "单日查询" },
  { id: "range", label: "区间统计" },
] as const;
export const WORKDAY_DEFAULTS = { mode: "day", countAdjusted: true, rangeStart: "2026-10-01", rangeEnd: "2026-10-11" };
export const COUNT_ADJUSTED_LABEL = "调休上班日计入工作日";
/** Ranges are walked day by day on every edit; a century is far beyond any real question. */
export const MAX_RANGE_DAYS = 36600;

const FALLBACK_NOTE = "该年放假安排未收录，暂按周一至周五计算";

export interface WorkdayDay {
  ymd: string;
  isWorkday: boolean;
  kind: WorkdayKind;
  kindLabel: string;
  holidayName: string | null;
  scheduleNote: string | null;
}

export interface NamedDate {
  date: string;
  name: string;
}

export interface WorkdayRangeResult {
  start: string;
  end: string;
  workdays: number;
  restDays: number;
  holidays: NamedDate[];
  transfers: NamedDate[];
  scheduleNote: string | null;
}

/** A trimmed strict date that exists, written canonically; null otherwise. */
function validDate(text: string): string | null {
  const t = text.trim();
  try {
    parseYmd(t);
  } catch {
    return null;
  }
  const d = parseStrictYmd(t);
  return d ? formatYmd(d.year, d.month, d.day) : null;
}

/** Whether a day counts: adjusted workdays of a schedule only while the checkbox is on. */
function dayCounts(ymd: string, countAdjusted: boolean) {
  const day = classifyDay(ymd);
  if (day.scheduleStatus !== "official") return { day, isWorkday: isWorkdayOn(ymd) };
  return { day, isWorkday: day.type === "adjusted-workday" ? countAdjusted : day.isWorkday };
}

export function workdayOfDay(dateText: string, countAdjusted: boolean): Outcome<WorkdayDay> {
  const ymd = validDate(dateText);
  if (!ymd) return fail("请输入有效日期（YYYY-MM-DD）");
  const { day, isWorkday } = dayCounts(ymd, countAdjusted);
  if (!hasOfficialSchedule(parseYmd(ymd).year)) {
    const kind: WorkdayKind = isWorkday ? "fallback-workday" : "fallback-weekend";
    return succeed({ ymd, isWorkday, kind, kindLabel: WORKDAY_KIND_LABELS[kind], holidayName: null, scheduleNote: FALLBACK_NOTE });
  }
  const kind: WorkdayKind =
    day.type === "holiday" || day.type === "adjusted-workday" || day.type === "weekend" ? day.type : "workday";
  return succeed({ ymd, isWorkday, kind, kindLabel: WORKDAY_KIND_LABELS[kind], holidayName: day.holidayName, scheduleNote: null });
}

export function workdayRange(startText: string, endText: string, countAdjusted: boolean): Outcome<WorkdayRangeResult> {
  const start = validDate(startText);
  const end = validDate(endText);
  if (!start || !end) return fail("请输入有效的起止日期（YYYY-MM-DD）");
  if (start > end) return fail("起始日期不能晚于结束日期");
  const s = parseYmd(start);
  const e = parseYmd(end);
  const first = utcDayMs(s.year, s.month, s.day) / 86400000;
  const last = utcDayMs(e.year, e.month, e.day) / 86400000;
  if (last - first + 1 > MAX_RANGE_DAYS) return fail("区间最长 100 年");

  let workdays = 0;
  let restDays = 0;
  const holidays: NamedDate[] = [];
  const transfers: NamedDate[] = [];
  const years = new Set<number>();
  for (let n = first; n <= last; n++) {
    const d = ymdFromUtcMs(n * 86400000);
    const ymd = formatYmd(d.year, d.month, d.day);
    years.add(d.year);
    const { day, isWorkday } = dayCounts(ymd, countAdjusted);
    if (isWorkday) workdays++;
    else restDays++;
    if (day.scheduleStatus === "official") {
      if (day.type === "holiday" && day.holidayName) holidays.push({ date: ymd, name: day.holidayName });
      if (day.type === "adjusted-workday") transfers.push({ date: ymd, name: day.holidayName || "调休" });
    }
  }
  const missing = [...years].sort((a, b) => a - b).filter((y) => !hasOfficialSchedule(y));
  const scheduleNote = missing.length ? missing.map((y) => `${y}年放假安排未收录，暂按周一至周五计算`).join("；") : null;
  return succeed({ start, end, workdays, restDays, holidays, transfers, scheduleNote });
}

export function workdayDayLines(r: WorkdayDay): { status: string; related: string | null; copyText: string } {
  const status = `${r.isWorkday ? "是工作日" : "非工作日"} · ${r.kindLabel}`;
  const related = r.holidayName ? `关联：${r.holidayName}` : null;
  const parts = [r.ymd, r.isWorkday ? "工作日" : "非工作日", r.kindLabel, r.holidayName ? `关联 ${r.holidayName}` : "", r.scheduleNote ?? ""];
  return { status, related, copyText: parts.filter((p) => p !== "").join(" · ") };
}

export function workdayRangeLines(r: WorkdayRangeResult): { summary: string; holidays: string[]; transfers: string[]; copyText: string } {
  const copy = [
    `${r.start} → ${r.end}`,
    `工作日 ${r.workdays}`,
    `休息日 ${r.restDays}`,
    r.holidays.length ? `假日：${r.holidays.map((h) => h.date + h.name).join("、")}` : "",
    r.transfers.length ? `调休：${r.transfers.map((t) => t.date).join("、")}` : "",
    r.scheduleNote ?? "",
  ];
  return {
    summary: `工作日 ${r.workdays} 天 · 休息日 ${r.restDays} 天`,
    holidays: r.holidays.map((h) => `${h.date} ${h.name}`),
    transfers: r.transfers.map((t) => `${t.date}（${t.name}）`),
    copyText: copy.filter((line) => line !== "").join("\n"),
  };
}
