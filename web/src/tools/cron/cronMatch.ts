/** Limits of the five fields, and of the optional leading seconds field. */
export const CRON_FIELDS = [
  { id: "minute", lo: 0, hi: 59 },
  { id: "hour", lo: 0, hi: 23 },
  { id: "day", lo: 1, hi: 31 },
  { id: "month", lo: 1, hi: 12 },
  { id: "weekday", lo: 0, hi: 7 },
] as const;
export const SECONDS_FIELD = { lo: 0, hi: 59 } as const;

/** 366 days of minutes. */
export const SEARCH_MINUTES = 527040;

const MINUTE = 60000;

/** A whole text read as a number; an empty text is not one. */
const num = (text: string) => (text.trim() === "" ? Number.NaN : Number(text));

/**
 * Whether v matches a field: any comma part; a part is a range ("*", "a-b" or "n") with an
 * optional "/step", and matches when v is in the range at a multiple of the step from its start.
 */
export function fieldMatches(field: string, v: number, lo: number, hi: number): boolean {
  return field.split(",").some((part) => {
    const slash = part.indexOf("/");
    const range = slash >= 0 ? part.slice(0, slash) : part;
    const step = slash >= 0 ? num(part.slice(slash + 1)) : 1;
    if (!(step > 0)) return false;
    let start: number;
    let end: number;
    if (range === "*") [start, end] = [lo, hi];
    else if (range.includes("-")) {
      const dash = range.indexOf("-");
      [start, end] = [num(range.slice(0, dash)), num(range.slice(dash + 1))];
    } else start = end = num(range);
    if (Number.isNaN(start) || Number.isNaN(end)) return false;
    return v >= start && v <= end && (v - start) % step === 0;
  });
}

/** Day of week 0..6 (Sunday 0); 7 also means Sunday. */
export function weekdayMatches(field: string, day: number): boolean {
  return fieldMatches(field, day, 0, 7) || (day === 0 && fieldMatches(field, 7, 0, 7));
}

/** A field compiled to a lookup over its limits, so the search does not re-read text. */
function compile(field: string, lo: number, hi: number): boolean[] {
  return Array.from({ length: hi + 1 }, (_, v) => v >= lo && fieldMatches(field, v, lo, hi));
}

export type CronMatcher = { seconds: boolean[] | null; matchesMinute: (d: Date) => boolean };

/** The matcher of an expression of 5 fields, or 6 with leading seconds; null for other counts. */
export function cronMatcher(expression: string): CronMatcher | null {
  const fields = expression.trim().split(/\s+/);
  if (fields.length !== 5 && fields.length !== 6) return null;
  const seconds = fields.length === 6 ? compile(fields[0], SECONDS_FIELD.lo, SECONDS_FIELD.hi) : null;
  const [minute, hour, day, month, weekday] = fields.slice(-5);
  const m = compile(minute, 0, 59);
  const h = compile(hour, 0, 23);
  const dom = compile(day, 1, 31);
  const mon = compile(month, 1, 12);
  const dow = Array.from({ length: 7 }, (_, d) => weekdayMatches(weekday, d));
  const domAny = day === "*";
  const dowAny = weekday === "*";
  const matchesMinute = (d: Date) => {
    if (!m[d.getMinutes()] || !h[d.getHours()] || !mon[d.getMonth() + 1]) return false;
    if (domAny && dowAny) return true;
    if (domAny) return dow[d.getDay()];
    if (dowAny) return dom[d.getDate()];
    return dom[d.getDate()] || dow[d.getDay()];
  };
  return { seconds, matchesMinute };
}

/**
 * The first run strictly after `from`, searching whole minutes of local time from the
 * next minute on for 366 days; null when the expression is malformed or never runs.
 */
export function nextRun(expression: string, from: Date): Date | null {
  const matcher = cronMatcher(expression);
  if (!matcher) return null;
  const start = new Date(from.getTime());
  start.setSeconds(0, 0);
  const probe = new Date(0);
  for (let k = 1; k <= SEARCH_MINUTES; k++) {
    const t = start.getTime() + k * MINUTE;
    probe.setTime(t);
    if (!matcher.matchesMinute(probe)) continue;
    if (!matcher.seconds) return probe;
    for (let s = 0; s < 60; s++) if (matcher.seconds[s] && t + s * 1000 > from.getTime()) return new Date(t + s * 1000);
  }
  return null;
}

const two = (n: number) => String(n).padStart(2, "0");

/** "YYYY-MM-DD HH:MM:SS" in local time. */
export function momentText(d: Date): string {
  return (
    `${String(d.getFullYear()).padStart(4, "0")}-${two(d.getMonth() + 1)}-${two(d.getDate())} ` +
    `${two(d.getHours())}:${two(d.getMinutes())}:${two(d.getSeconds())}`
  );
}
