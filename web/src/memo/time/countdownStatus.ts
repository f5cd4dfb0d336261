// A countdown's status line, and the month-day part of a date text.
import { daysBetween, parseStrictYmd } from "@/memo/calendarDays";

/** "03-11" of "2026-03-11"; a text that is no date is shown as it is. */
export const monthDay = (ymd: string) => (parseStrictYmd(ymd) ? ymd.slice(5) : ymd);

export function countdownStatusText(remindYmd: string, endYmd: string | null, today: string, recurrence: string): string {
  // A stored date that does not parse can be neither today nor ahead.
  if (!parseStrictYmd(remindYmd) || (endYmd !== null && !parseStrictYmd(endYmd))) return "已过期";
  if (recurrence === "once" && (endYmd ?? remindYmd) < today) return "已过期";
  if (endYmd !== null && today >= remindYmd && today <= endYmd) {
    return today === remindYmd ? `就是今天 · 至 ${monthDay(endYmd)} 截止` : `进行中 · 至 ${monthDay(endYmd)} 截止`;
  }
  if (remindYmd === today) return endYmd !== null ? `就是今天 · 至 ${monthDay(endYmd)} 截止` : "就是今天";
  if (remindYmd > today) return `还有 ${daysBetween(today, remindYmd)} 天`;
  return "已过期";
}
