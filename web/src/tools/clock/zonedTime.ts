// Wall-clock time in IANA zones through the platform's date-time formatter.

export interface WallClock {
  year: number;
  month: number;
  day: number;
  hour: number;
  minute: number;
  second: number;
}

const formatters = new Map<string, Intl.DateTimeFormat>();

function formatterFor(zone: string): Intl.DateTimeFormat {
  let f = formatters.get(zone);
  if (!f) {
    f = new Intl.DateTimeFormat("en-US", {
      timeZone: zone,
      hourCycle: "h23",
      year: "numeric",
      month: "2-digit",
      day: "2-digit",
      hour: "2-digit",
      minute: "2-digit",
      second: "2-digit",
    });
    formatters.set(zone, f);
  }
  return f;
}

/** What a clock in the zone shows at the instant; an hour printed as 24 is midnight. */
export function wallClock(instant: number | Date, zone: string): WallClock {
  const parts: Record<string, number> = {};
  for (const p of formatterFor(zone).formatToParts(instant)) if (p.type !== "literal") parts[p.type] = Number(p.value);
  return {
    year: parts.year,
    month: parts.month,
    day: parts.day,
    hour: parts.hour === 24 ? 0 : parts.hour,
    minute: parts.minute,
    second: parts.second,
  };
}

function wallMs(w: { year: number; month: number; day: number; hour: number; minute: number; second?: number }): number {
  return Date.UTC(w.year, w.month - 1, w.day, w.hour, w.minute, w.second ?? 0);
}

/** The instant at which the zone shows the wall time: three corrections from reading it as UTC. */
export function zonedInstant(year: number, month: number, day: number, hour: number, minute: number, zone: string): number {
  const wanted = wallMs({ year, month, day, hour, minute });
  let instant = wanted;
  for (let i = 0; i < 3; i++) instant += wanted - wallMs(wallClock(instant, zone));
  return instant;
}

const pad = (n: number) => String(n).padStart(2, "0");

export function wallDateText(w: WallClock): string {
  return `${w.year}-${pad(w.month)}-${pad(w.day)}`;
}

export function wallTimeText(w: WallClock, seconds = true): string {
  return `${pad(w.hour)}:${pad(w.minute)}` + (seconds ? `:${pad(w.second)}` : "");
}

/** "YYYY-MM-DD HH:MM:SS" in the zone. */
export function zonedDateTimeText(instant: number, zone: string): string {
  const w = wallClock(instant, zone);
  return `${wallDateText(w)} ${wallTimeText(w)}`;
}
