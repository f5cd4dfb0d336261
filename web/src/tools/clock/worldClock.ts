// 世界时钟: the current time in six places.

export const WORLD_CLOCK_PLACES = [
  { label: "上海", zone: "Asia/Shanghai" },
  { label: "东京", zone: "Asia/Tokyo" },
  { label: "伦敦", zone: "Europe/London" },
  { label: "纽约", zone: "America/New_York" },
  { label: "洛杉矶", zone: "America/Los_Angeles" },
  { label: "UTC", zone: "UTC" },
];
export const CLOCK_REFRESH_MS = 1000;

const formatters = new Map<string, Intl.DateTimeFormat>();

/** HH:MM:SS on a 24-hour clock in the zone. */
export function clockText(instant: number | Date, zone: string): string {
  let f = formatters.get(zone);
  if (!f) {
    f = new Intl.DateTimeFormat("zh-CN", { timeZone: zone, hour: "2-digit", minute: "2-digit", second: "2-digit", hourCycle: "h23" });
    formatters.set(zone, f);
  }
  return f.format(instant);
}
