// 农历公历转换: Gregorian to Chinese lunar dates and back, 1900–2100, from the lunar-javascript tables.
import { Lunar, LunarYear, Solar } from "lunar-javascript";
import { formatYmd, isRealDate } from "@/memo/calendarDays";
import { fail, succeed, type Outcome } from "../result";

export const LUNAR_NOTE = "以 lunar-javascript 数据为准，1900–2100 范围";
export const LUNAR_MODES = [
  { id: "solar", label: "公历 → 农历" },
  { id: "lunar", label: "农历 → 公历" },
] as const;
export const LUNAR_DEFAULTS = { solarDate: "2024-02-10", year: "2024", month: "1", day: "1", leap: false };
export const SOLAR_INPUT_RANGE = { min: "1900-01-01", max: "2100-12-31" };

const WEEKDAYS = ["星期日", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"];

export interface SolarToLunarResult {
  solarYmd: string;
  lunarYear: number;
  lunarMonth: number;
  lunarDay: number;
  isLeapMonth: boolean;
  lunarText: string;
  ganZhi: string;
  shengXiao: string;
  weekday: string;
  summaryText: string;
}

export function solarToLunar(dateText: string): Outcome<SolarToLunarResult> {
  const m = /^(\d{4})-(\d{2})-(\d{2})$/.exec(dateText.trim());
  const [year, month, day] = m ? [Number(m[1]), Number(m[2]), Number(m[3])] : [0, 0, 0];
  if (!m || month < 1 || month > 12 || day < 1 || day > 31) return fail("请选择有效的公历日期");
  if (year < 1900 || year > 2100) return fail("日期需在 1900–2100 范围内");
  // The tables happily convert the 31st of February; a day that does not exist is refused here.
  if (!isRealDate(year, month, day)) return fail("公历日期无效");
  try {
    const solar = Solar.fromYmd(year, month, day);
    const lunar = solar.getLunar();
    const lunarMonth = lunar.getMonth();
    const isLeapMonth = lunarMonth < 0;
    const monthName = lunar.getMonthInChinese().replace(/^闰/, "");
    const lunarText = `${isLeapMonth ? "闰" : ""}${monthName}月${lunar.getDayInChinese()}`;
    const weekday = WEEKDAYS[solar.getWeek()] ?? `星期${solar.getWeekInChinese()}`;
    const solarYmd = formatYmd(year, month, day);
    const ganZhi = lunar.getYearInGanZhi();
    const shengXiao = lunar.getYearShengXiao();
    return succeed({
      solarYmd,
      lunarYear: lunar.getYear(),
      lunarMonth,
      lunarDay: lunar.getDay(),
      isLeapMonth,
      lunarText,
      ganZhi,
      shengXiao,
      weekday,
      summaryText: `公历 ${solarYmd}（${weekday}）\n农历 ${lunar.getYear()}年${lunarText}\n${ganZhi}${shengXiao}年`,
    });
  } catch {
    return fail("公历日期无效");
  }
}

export function solarToLunarLines(r: SolarToLunarResult): string[] {
  return [
    `农历：${r.lunarYear}年${r.lunarText}${r.isLeapMonth ? "（闰月）" : ""}`,
    `生肖 / 干支：${r.shengXiao} / ${r.ganZhi}`,
    `星期：${r.weekday}`,
  ];
}

export function lunarToSolar(
  yearInput: string | number,
  monthInput: string | number,
  dayInput: string | number,
  leap: boolean,
): Outcome<{ solarYmd: string; summaryText: string }> {
  const [year, month, day] = [yearInput, monthInput, dayInput].map(Number);
  if (![year, month, day].every(Number.isInteger)) return fail("请输入有效的农历年月日");
  if (year < 1900 || year > 2100) return fail("年份需在 1900–2100 范围内");
  if (month < 1 || month > 12 || day < 1 || day > 30) return fail("农历月日无效");
  const wanted = leap ? -month : month;
  // A month the year lacks (most leap months) or a 30th in a 29-day month does not exist.
  const lunarMonth = LunarYear.fromYear(year).getMonth(wanted);
  if (!lunarMonth || day > lunarMonth.getDayCount()) return fail("该农历日期不存在");
  try {
    const solarYmd = Lunar.fromYmd(year, wanted, day).getSolar().toYmd();
    return succeed({ solarYmd, summaryText: `公历 ${solarYmd}` });
  } catch (error) {
    const message = error instanceof Error ? error.message : "";
    if (message.includes("only")) return fail("该农历日期不存在");
    return fail(message || "非法农历日期");
  }
}
