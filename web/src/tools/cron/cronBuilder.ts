import { fail, type Outcome } from "../result";
import { CRON_FIELDS, momentText, nextRun } from "./cronMatch";

export type CronFields = { minute: string; hour: string; day: string; month: string; weekday: string };
export type CronPresetId = "every-minute" | "every-15" | "every-hour" | "daily" | "weekdays" | "monthly" | "custom";

/** `custom` leaves the boxes as they are. */
export const CRON_PRESETS: { id: CronPresetId; label: string; fields?: CronFields }[] = [
  { id: "every-minute", label: "每分钟", fields: { minute: "*", hour: "*", day: "*", month: "*", weekday: "*" } },
  { id: "every-15", label: "每 15 分钟", fields: { minute: "*/15", hour: "*", day: "*", month: "*", weekday: "*" } },
  { id: "every-hour", label: "每小时", fields: { minute: "0", hour: "*", day: "*", month: "*", weekday: "*" } },
  { id: "daily", label: "每天 09:00", fields: { minute: "0", hour: "9", day: "*", month: "*", weekday: "*" } },
  { id: "weekdays", label: "工作日 09:00", fields: { minute: "0", hour: "9", day: "*", month: "*", weekday: "1-5" } },
  { id: "monthly", label: "每月 1 日 09:00", fields: { minute: "0", hour: "9", day: "1", month: "*", weekday: "*" } },
  { id: "custom", label: "自定义" },
];
export const DEFAULT_CRON_PRESET: CronPresetId = "weekdays";

export const CRON_FIELD_LABELS: Record<keyof CronFields, string> = {
  minute: "分钟",
  hour: "小时",
  day: "日",
  month: "月",
  weekday: "星期",
};

export const BUILDER_RUNS = 5;

const whole = (text: string) => (/^\d+$/.test(text) ? Number(text) : Number.NaN);

/** The first problem of one field, or null. */
function fieldError(text: string, label: string, lo: number, hi: number): string | null {
  const field = text.trim();
  if (!field) return `${label}不能为空`;
  for (const part of field.split(",")) {
    if (!part) return `${label}含空项`;
    const slash = part.indexOf("/");
    const range = slash >= 0 ? part.slice(0, slash) : part;
    if (slash >= 0 && !(whole(part.slice(slash + 1)) > 0)) return `${label}步长无效`;
    if (range === "*") continue;
    const within = (n: number) => n >= lo && n <= hi;
    const dash = range.indexOf("-");
    if (dash >= 0) {
      const a = whole(range.slice(0, dash));
      const b = whole(range.slice(dash + 1));
      if (!within(a) || !within(b) || a > b) return `${label}区间须在 ${lo}–${hi}`;
    } else if (!within(whole(range))) return `${label}须在 ${lo}–${hi}（当前 ${range}）`;
  }
  return null;
}

/** Checks the fields in order; the first failure, or null. */
export function validateCronFields(fields: CronFields): string | null {
  for (const { id, lo, hi } of CRON_FIELDS) {
    const error = fieldError(fields[id], CRON_FIELD_LABELS[id], lo, hi);
    if (error) return error;
  }
  return null;
}

const DAY_NAMES = ["日", "一", "二", "三", "四", "五", "六", "日"];
const dayName = (text: string) => {
  const n = whole(text);
  return n >= 0 && n <= 7 ? DAY_NAMES[n] : text;
};

/** A short reading of the fields, parts joined by " · ". */
export function explainCronFields(f: CronFields): string {
  const parts: string[] = [];
  if (f.minute === "*" && f.hour === "*") parts.push("每分钟");
  else if (f.minute.startsWith("*/")) parts.push(`每 ${f.minute.slice(2)} 分钟`);
  else if (f.hour === "*") parts.push(`每小时的第 ${f.minute} 分`);
  else parts.push(`${f.hour.padStart(2, "0")}:${f.minute.padStart(2, "0")}`);
  if (f.day !== "*") parts.push(`每月 ${f.day} 日`);
  if (f.month !== "*") parts.push(`${f.month} 月`);
  if (f.weekday !== "*") {
    if (f.weekday === "1-5") parts.push("周一至周五");
    else
      parts.push(
        f.weekday
          .split(",")
          .map((p) => {
            const dash = p.indexOf("-");
            return dash >= 0 ? `周${dayName(p.slice(0, dash))}至周${dayName(p.slice(dash + 1))}` : `周${dayName(p)}`;
          })
          .join("、"),
      );
  } else if (f.day === "*" && f.month === "*" && (f.minute !== "*" || f.hour !== "*") && !f.minute.startsWith("*/"))
    parts.push("每天");
  return parts.join(" · ");
}

export type BuiltCron = { expression: string; explanation: string; runs: string[] };

/** The expression, its reading and its next five runs from `now`. */
export function buildCron(fields: CronFields, now: Date): Outcome<BuiltCron> {
  const error = validateCronFields(fields);
  if (error) return fail(error);
  const trimmed: CronFields = {
    minute: fields.minute.trim(),
    hour: fields.hour.trim(),
    day: fields.day.trim(),
    month: fields.month.trim(),
    weekday: fields.weekday.trim(),
  };
  const expression = CRON_FIELDS.map(({ id }) => trimmed[id]).join(" ");
  const runs: string[] = [];
  let from: Date | null = now;
  while (runs.length < BUILDER_RUNS && (from = nextRun(expression, from))) runs.push(momentText(from));
  return { ok: true, expression, explanation: explainCronFields(trimmed), runs };
}
