// Edition dates are days of the Shanghai calendar.

const SHANGHAI = "Asia/Shanghai";
const DAY_MS = 86_400_000;
const DATE_FORM = /^(\d{4})-(\d{2})-(\d{2})$/;

// Made at first use, not when the news code loads ahead of the panel: a formatter pulls the web
// view's locale and time-zone data into memory (about 1.5 MiB), which the idle bar does not need.
const formatter = (locale: string, options: Intl.DateTimeFormatOptions) => {
  let made: Intl.DateTimeFormat | undefined;
  return () => (made ??= new Intl.DateTimeFormat(locale, { timeZone: SHANGHAI, ...options }));
};
const dayFormat = formatter("en-CA", { year: "numeric", month: "2-digit", day: "2-digit" });
const mastheadFormat = formatter("zh-CN", { year: "numeric", month: "numeric", day: "numeric" });

/** Today in Shanghai as "YYYY-MM-DD". */
export function todayInShanghai(now: number = Date.now()): string {
  // Assembled from the parts: a web view without full locale data formats en-CA as en-US does.
  const parts = Object.fromEntries(dayFormat().formatToParts(new Date(now)).map((p) => [p.type, p.value]));
  return `${parts.year}-${parts.month}-${parts.day}`;
}

function utcMidnight(date: string): number | null {
  const match = DATE_FORM.exec(date.trim());
  if (!match) return null;
  return Date.UTC(Number(match[1]), Number(match[2]) - 1, Number(match[3]));
}

/** True when the date is not "YYYY-MM-DD" or lies more than one day before today in Shanghai. */
export function isEditionStale(editionDate: unknown, today: string = todayInShanghai()): boolean {
  const date = typeof editionDate === "string" ? utcMidnight(editionDate) : null;
  const now = utcMidnight(today);
  if (date === null || now === null) return true;
  return Math.round((now - date) / DAY_MS) > 1;
}

/** "2026年10月16日" for the edition's day; the raw date when it cannot be formatted. */
export function mastheadDate(editionDate: string): string {
  const noon = new Date(`${editionDate.trim()}T12:00:00+08:00`);
  if (Number.isNaN(noon.getTime())) return editionDate;
  const parts = Object.fromEntries(mastheadFormat().formatToParts(noon).map((p) => [p.type, p.value]));
  if (!parts.year || !parts.month || !parts.day) return editionDate;
  return `${parts.year}年${parts.month}月${parts.day}日`;
}
