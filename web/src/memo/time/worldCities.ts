// The world clock's cities and the favourites kept on this machine.
import { readStoredJson, writeStoredJson } from "@/shell/storage";

export type WorldCity = { id: string; name: string; timeZone: string };

export const worldCities: readonly WorldCity[] = [
  { id: "beijing", name: "北京", timeZone: "Asia/Shanghai" },
  { id: "hongkong", name: "香港", timeZone: "Asia/Hong_Kong" },
  { id: "taipei", name: "台北", timeZone: "Asia/Taipei" },
  { id: "tokyo", name: "东京", timeZone: "Asia/Tokyo" },
  { id: "singapore", name: "新加坡", timeZone: "Asia/Singapore" },
  { id: "london", name: "伦敦", timeZone: "Europe/London" },
  { id: "paris", name: "巴黎", timeZone: "Europe/Paris" },
  { id: "newyork", name: "纽约", timeZone: "America/New_York" },
  { id: "losangeles", name: "洛杉矶", timeZone: "America/Los_Angeles" },
  { id: "sydney", name: "悉尼", timeZone: "Australia/Sydney" },
];

export const TIMEZONE_FAVOURITES_KEY = "vantu.timezone.favorites";
const DEFAULT_FAVOURITES = ["beijing", "newyork", "london"];
const knownIds = new Set(worldCities.map((c) => c.id));

const knownOnly = (ids: readonly unknown[]) => ids.map(String).filter((id) => knownIds.has(id));

/** The stored favourites; anything unreadable, or a list without a known city, gives the defaults. */
export function loadTimezoneFavourites(): string[] {
  const stored = readStoredJson<unknown>(TIMEZONE_FAVOURITES_KEY, null);
  const ids = Array.isArray(stored) ? knownOnly(stored) : [];
  return ids.length > 0 ? ids : [...DEFAULT_FAVOURITES];
}

export function saveTimezoneFavourites(ids: readonly string[]): void {
  writeStoredJson(TIMEZONE_FAVOURITES_KEY, knownOnly(ids));
}

export function toggleTimezoneFavourite(id: string): string[] {
  const current = loadTimezoneFavourites();
  const next = current.includes(id) ? current.filter((x) => x !== id) : [...current, id];
  saveTimezoneFavourites(next);
  return next;
}

/** "03/11周三 10:05" for Asia/Tokyo; a zone the platform does not know reads "无效时区". */
export function formatCityTime(date: Date, timeZone: string): string {
  try {
    return new Intl.DateTimeFormat("zh-CN", {
      timeZone,
      month: "2-digit",
      day: "2-digit",
      weekday: "short",
      hour: "2-digit",
      minute: "2-digit",
      hourCycle: "h23",
    }).format(date);
  } catch {
    return "无效时区";
  }
}
