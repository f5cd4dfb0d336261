import { momentText, nextRun } from "./cronMatch";

export const DEFAULT_CRON = "0 9 * * 1";
export const CRON_FIELD_HINT = "写成 5 段：分 时 日 月 周";

const LABELS = ["分", "时", "日", "月", "周"];
const EVERY = ["分钟", "小时", "天", "月", "周的每一天"];
const STEP_UNITS = ["分钟", "小时", "天", "个月", "天"];
const WEEKDAY_NAMES: Record<string, string> = { 0: "日", 1: "一", 2: "二", 3: "三", 4: "四", 5: "五", 6: "六" };

export type CronExplanation = { hint: string } | { nextLine: string; fieldLines: string[] };

function explainField(field: string, i: number): string {
  if (field === "*") return "每一" + EVERY[i];
  if (field.startsWith("*/")) return `每 ${field.slice(2)} ${STEP_UNITS[i]}`;
  if (i === 4)
    return field
      .split(",")
      .map((part) => "周" + (Object.hasOwn(WEEKDAY_NAMES, part) ? WEEKDAY_NAMES[part] : part))
      .join("、");
  return field;
}

/** The next run after `now` and a line per field of the five (seconds are not explained). */
export function explainCron(expression: string, now: Date): CronExplanation {
  const fields = expression.trim().split(/\s+/);
  if (fields.length !== 5 && fields.length !== 6) return { hint: CRON_FIELD_HINT };
  const next = nextRun(expression, now);
  return {
    nextLine: `下次执行 ${next ? momentText(next) : "一年内没有"}（本地时间）`,
    fieldLines: fields.slice(-5).map((f, i) => `${LABELS[i]}：${explainField(f, i)}`),
  };
}
