// 跨时区会议: a Beijing time in other cities and the half-hours inside everyone's working hours.
import { parseStrictYmd, utcDayMs } from "@/memo/calendarDays";
import { fail, succeed, type Outcome } from "../result";
import { wallClock, wallDateText, wallTimeText, zonedInstant } from "./zonedTime";

export const REFERENCE_ZONE = "Asia/Shanghai";

export const MEETING_CITIES = [
  { id: "beijing", label: "北京", zone: "Asia/Shanghai" },
  { id: "hongkong", label: "香港", zone: "Asia/Hong_Kong" },
  { id: "tokyo", label: "东京", zone: "Asia/Tokyo" },
  { id: "singapore", label: "新加坡", zone: "Asia/Singapore" },
  { id: "sydney", label: "悉尼", zone: "Australia/Sydney" },
  { id: "dubai", label: "迪拜", zone: "Asia/Dubai" },
  { id: "london", label: "伦敦", zone: "Europe/London" },
  { id: "paris", label: "巴黎", zone: "Europe/Paris" },
  { id: "berlin", label: "柏林", zone: "Europe/Berlin" },
  { id: "newyork", label: "纽约", zone: "America/New_York" },
  { id: "la", label: "洛杉矶", zone: "America/Los_Angeles" },
  { id: "toronto", label: "多伦多", zone: "America/Toronto" },
  { id: "saopaulo", label: "圣保罗", zone: "America/Sao_Paulo" },
  { id: "capetown", label: "开普敦", zone: "Africa/Johannesburg" },
];
export const DEFAULT_MEETING_CITIES = ["beijing", "london", "newyork"];
export const MEETING_DEFAULTS = { timeHm: "09:00", workStartHm: "09:00", workEndHm: "18:00" };

/** A click removes a chosen city or appends it at the end. */
export function toggleCity(ids: string[], id: string): string[] {
  return ids.includes(id) ? ids.filter((x) => x !== id) : [...ids, id];
}

export interface MeetingCity {
  cityId: string;
  label: string;
  timeZone: string;
  local: string;
  dayOffset: number;
  dayHint: string;
}

export interface MeetingSlot {
  start: string;
  end: string;
  full: boolean;
  missing: string[];
  inCount: number;
}

export interface MeetingResult {
  cities: MeetingCity[];
  fullSlots: MeetingSlot[];
  partialSlots: MeetingSlot[];
  copyText: string;
}

export interface MeetingInput {
  dateYmd: string;
  timeHm: string;
  cityIds: string[];
  workStartHm: string;
  workEndHm: string;
}

/** Minutes after midnight of "H:MM" or "HH:MM", or null. */
export function parseHm(text: string): number | null {
  const m = /^(\d{1,2}):(\d{2})$/.exec(text);
  if (!m) return null;
  const hour = Number(m[1]);
  const minute = Number(m[2]);
  return hour <= 23 && minute <= 59 ? hour * 60 + minute : null;
}

export function dayHint(offset: number): string {
  if (offset === 0) return "";
  if (offset === -1) return "前一天";
  if (offset === 1) return "后一天";
  return `${offset < 0 ? "前" : "后"} ${Math.abs(offset)} 天`;
}

function inWorkingHours(minutes: number, start: number, end: number): boolean {
  return start < end ? minutes >= start && minutes < end : minutes >= start || minutes < end;
}

const hm = (minutes: number) => `${String(Math.floor(minutes / 60) % 24).padStart(2, "0")}:${String(minutes % 60).padStart(2, "0")}`;

/** Joins neighbouring slots with the same fullness and the same missing cities into one range. */
export function mergeSlots(slots: MeetingSlot[]): MeetingSlot[] {
  const merged: MeetingSlot[] = [];
  for (const slot of slots) {
    const last = merged[merged.length - 1];
    if (last && last.end === slot.start && last.full === slot.full && last.missing.join("\n") === slot.missing.join("\n")) {
      last.end = slot.end;
    } else merged.push({ ...slot, missing: [...slot.missing] });
  }
  return merged;
}

export function partialThreshold(cityCount: number): number {
  return Math.max(2, Math.ceil((2 / 3) * cityCount));
}

export function meetingPlan(input: MeetingInput): Outcome<MeetingResult> {
  const date = parseStrictYmd(input.dateYmd);
  if (!date) return fail("请输入有效日期（YYYY-MM-DD）");
  const base = parseHm(input.timeHm);
  if (base === null) return fail("请输入有效基准时间（HH:mm）");
  const workStart = parseHm(input.workStartHm);
  const workEnd = parseHm(input.workEndHm);
  if (workStart === null || workEnd === null) return fail("请输入有效工作时段");
  if (workStart === workEnd) return fail("工作时段起止不能相同");
  const chosen = input.cityIds
    .map((id) => MEETING_CITIES.find((c) => c.id === id))
    .filter((c): c is (typeof MEETING_CITIES)[number] => c !== undefined);
  if (chosen.length === 0) return fail("请至少选择一个城市");

  const reference = zonedInstant(date.year, date.month, date.day, Math.floor(base / 60), base % 60, REFERENCE_ZONE);
  const baseDay = utcDayMs(date.year, date.month, date.day);
  const cities: MeetingCity[] = chosen.map((c) => {
    const w = wallClock(reference, c.zone);
    const offset = Math.round((utcDayMs(w.year, w.month, w.day) - baseDay) / 86400000);
    return {
      cityId: c.id,
      label: c.label,
      timeZone: c.zone,
      local: `${wallDateText(w)} ${wallTimeText(w, false)}`,
      dayOffset: offset,
      dayHint: dayHint(offset),
    };
  });

  const threshold = partialThreshold(chosen.length);
  const fullSlots: MeetingSlot[] = [];
  const partialSlots: MeetingSlot[] = [];
  for (let i = 0; i < 48; i++) {
    const startMinutes = i * 30;
    const instant = zonedInstant(date.year, date.month, date.day, Math.floor(startMinutes / 60), startMinutes % 60, REFERENCE_ZONE);
    const missing: string[] = [];
    for (const c of chosen) {
      const w = wallClock(instant, c.zone);
      if (!inWorkingHours(w.hour * 60 + w.minute, workStart, workEnd)) missing.push(c.label);
    }
    const inCount = chosen.length - missing.length;
    const slot = { start: hm(startMinutes), end: hm(startMinutes + 30), full: missing.length === 0, missing, inCount };
    if (slot.full) fullSlots.push(slot);
    else if (inCount >= threshold) partialSlots.push(slot);
  }

  const lines = [`会议建议（基准 ${input.dateYmd} ${input.timeHm} 北京时间）`];
  for (const c of cities) lines.push(`${c.label}：${c.local}` + (c.dayHint ? `（${c.dayHint}）` : ""));
  if (fullSlots.length) {
    lines.push("共同工作空档（全部城市）：");
    for (const s of mergeSlots(fullSlots)) lines.push(`  ${s.start}–${s.end}`);
  } else if (partialSlots.length) {
    lines.push(`部分重合（≥ ${threshold}/${chosen.length} 城市）：`);
    for (const s of mergeSlots(partialSlots).slice(0, 12)) {
      lines.push(`  ${s.start}–${s.end}` + (s.missing.length ? `（不在：${s.missing.join("、")}）` : ""));
    }
  } else lines.push("当日无可用重合时段");

  return succeed({ cities, fullSlots, partialSlots, copyText: lines.join("\n") });
}

/** The table's "相对基准日" cell. */
export function relativeDayText(city: MeetingCity): string {
  return city.dayHint || "当天";
}

/** The text under the table, as shown. */
export function meetingSlotsView(r: MeetingResult): { full: string | null; partialHeader: string | null; partial: string[]; none: boolean } {
  if (r.fullSlots.length) {
    return { full: r.fullSlots.map((s) => `${s.start}–${s.end}`).join("、"), partialHeader: null, partial: [], none: false };
  }
  if (r.partialSlots.length) {
    return {
      full: null,
      partialHeader: `无完全共同时段；以下为 ≥ 2/3 城市重合（共 ${r.partialSlots.length} 段）`,
      partial: r.partialSlots.slice(0, 16).map((s) => `${s.start}–${s.end}` + (s.missing.length ? ` · 不在：${s.missing.join("、")}` : "")),
      none: false,
    };
  }
  return { full: null, partialHeader: null, partial: [], none: true };
}
