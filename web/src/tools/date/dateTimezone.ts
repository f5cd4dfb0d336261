// 日期差 / 时区: the difference of two instants, and the current time in nine zones.
import { fail, succeed, type Outcome } from "../result";

export const DATE_ZONES = [
  "Asia/Shanghai",
  "Asia/Tokyo",
  "Asia/Singapore",
  "Asia/Hong_Kong",
  "UTC",
  "America/New_York",
  "America/Los_Angeles",
  "Europe/London",
  "Europe/Paris",
];
export const DEFAULT_DATE_ZONE = "Asia/Shanghai";
export const INVALID_INSTANT = "请输入有效日期（如 2026-09-29）";

/** Both fields start at the current date as the UTC calendar date. */
export function utcTodayText(now: number = Date.now()): string {
  return new Date(now).toISOString().slice(0, 10);
}

/** A date alone is midnight UTC, a date with a time and no offset is local time, as the platform parses them. */
export function parseInstant(text: string): number | null {
  const t = text.trim();
  if (t === "") return null;
  const ms = Date.parse(t);
  return Number.isNaN(ms) ? null : ms;
}

/** The start field's first value: the prefill when it parses, else today. */
export function initialStart(prefill: string, now: number = Date.now()): string {
  return prefill && parseInstant(prefill) !== null ? prefill : utcTodayText(now);
}

export function instantDiff(startText: string, endText: string): Outcome<{ ms: number; line: string }> {
  const start = parseInstant(startText);
  const end = parseInstant(endText);
  if (start === null || end === null) return fail(INVALID_INSTANT);
  const ms = end - start;
  if (ms === 0) return succeed({ ms, line: "同一时刻" });
  const abs = Math.abs(ms);
  const days = Math.floor(abs / 86400000);
  const hours = Math.floor((abs % 86400000) / 3600000);
  const minutes = Math.floor((abs % 3600000) / 60000);
  return succeed({ ms, line: `相差 ${days} 天 ${hours} 小时 ${minutes} 分钟（终点在起点之${ms >= 0 ? "后" : "前"}）` });
}

/** The current instant in the zone as the Chinese locale writes it, or "无效时区". */
export function zoneClockText(instant: number, zone: string): string {
  try {
    return new Intl.DateTimeFormat("zh-CN", {
      timeZone: zone,
      year: "numeric",
      month: "2-digit",
      day: "2-digit",
      hour: "2-digit",
      minute: "2-digit",
      second: "2-digit",
      hourCycle: "h23",
      timeZoneName: "short",
    }).format(instant);
  } catch {
    return "无效时区";
  }
}

/** The four rows below the chosen zone's clock. */
export function otherZones(chosen: string): string[] {
  return DATE_ZONES.filter((z) => z !== chosen).slice(0, 4);
}
