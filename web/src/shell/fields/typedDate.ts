// A date as the user types it, read as a calendar day.
import { isRealDate, pad2 } from "@/memo/calendarDays";

// Year, month, day in that order: "2026-03-20", "2026/3/20", "2026.3.20", "2026年3月20日".
const SEPARATED = /^(\d{4})\s*[-/.年]\s*(\d{1,2})\s*[-/.月]\s*(\d{1,2})\s*日?$/;
const COMPACT = /^(\d{4})(\d{2})(\d{2})$/;

/**
 * The day a typed text names, as "YYYY-MM-DD"; "" for a blank text; null when the text names
 * no day (unfinished, a day the month does not have, or not a date at all). Full-width digits
 * and separators, as a Chinese input method gives them, read like their ASCII forms.
 */
export function readTypedDate(text: string): string | null {
  const typed = text.normalize("NFKC").trim();
  if (!typed) return "";
  const m = SEPARATED.exec(typed) ?? COMPACT.exec(typed);
  if (!m) return null;
  const [year, month, day] = [Number(m[1]), Number(m[2]), Number(m[3])];
  return year >= 1 && isRealDate(year, month, day) ? `${m[1]}-${pad2(month)}-${pad2(day)}` : null;
}
