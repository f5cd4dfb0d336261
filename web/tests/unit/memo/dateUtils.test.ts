import { describeInTimeZones } from "../support/timeZones";
import {
  addDaysYmd, clampDayOfMonth, daysBetween, formatYmd, isoWeekdayOf, lunarDayInfo, nextWeekdayOnOrAfter, parseYmd,
  todayInfo, todayYmd, localYmd,
} from "@/memo/dateUtils";

describeInTimeZones("dateUtils", () => {
  it.each([
    ["2026-10-16", 7, "2026-10-23"],
    ["2026-10-16", -16, "2026-09-30"],
    ["2026-03-07", 2, "2026-03-09"], // New York springs forward on 2026-03-08
    ["2026-10-31", 3, "2026-11-03"], // and falls back on 2026-11-01
    ["2024-02-28", 1, "2024-02-29"],
    ["2025-12-31", 1, "2026-01-01"],
    ["2026-02-31", 0, "2026-03-03"],
  ])("addDaysYmd(%s, %d) is %s", (ymd, n, want) => {
    expect(addDaysYmd(ymd, n)).toBe(want);
  });

  it.each([
    ["2026-01-01", "2026-10-16", 288],
    ["2026-10-16", "2026-01-01", -288],
    ["2026-03-01", "2026-03-31", 30],
    ["2026-11-01", "2026-11-02", 1],
  ])("daysBetween(%s, %s) is %d", (a, b, n) => {
    expect(daysBetween(a, b)).toBe(n);
  });

  it.each([
    ["2026-03-11", 3],
    ["2026-03-15", 7],
    ["2026-03-16", 1],
  ])("isoWeekdayOf(%s) is %d", (ymd, w) => {
    expect(isoWeekdayOf(ymd)).toBe(w);
  });

  it("finds the next weekday on or after a date", () => {
    expect(nextWeekdayOnOrAfter("2026-03-11", 3)).toBe("2026-03-11");
    expect(nextWeekdayOnOrAfter("2026-03-11", 1)).toBe("2026-03-16");
    expect(nextWeekdayOnOrAfter("2026-03-11", 9)).toBe("2026-03-11");
  });

  it("today is the local calendar date", () => {
    const lateEvening = new Date(2026, 0, 31, 23, 30);
    expect(todayYmd(lateEvening)).toBe("2026-01-31");
    expect(localYmd(lateEvening)).toEqual({ year: 2026, month: 1, day: 31 });
    expect(todayInfo(lateEvening).solarDate).toBe("2026-01-31");
  });
});

describe("parseYmd and formatYmd", () => {
  it("reads the strict shape and lets the 31st of February pass", () => {
    expect(parseYmd(" 2026-02-31 ")).toEqual({ year: 2026, month: 2, day: 31 });
  });

  it.each(["2026-3-1", "2026-13-01", "2026-00-10", "2026-01-32", "26-01-01", "", "2026/01/01"])("rejects %j", (text) => {
    expect(() => parseYmd(text)).toThrow(`非法日期：${text}`);
  });

  it("pads month and day and prints the year as given", () => {
    expect(formatYmd(2026, 3, 1)).toBe("2026-03-01");
    expect(formatYmd(987, 12, 25)).toBe("987-12-25");
  });

  it.each([
    [2026, 2, 31, 28],
    [2024, 2, 30, 29],
    [2026, 4, 0, 1],
    [2026, 1, 31, 31],
  ])("clampDayOfMonth(%d, %d, %d) is %d", (y, m, d, want) => {
    expect(clampDayOfMonth(y, m, d)).toBe(want);
  });
});

describe("lunarDayInfo", () => {
  it("the first day of the Dragon year", () => {
    expect(lunarDayInfo(2024, 2, 10)).toEqual({
      solarDate: "2024-02-10",
      weekday: 6,
      weekdayText: "星期六",
      lunarText: "正月初一",
      jieQi: null,
      nextJieQi: "雨水",
      nextJieQiDate: "2024-02-19",
    });
  });

  it("a day with a solar term", () => {
    const info = lunarDayInfo(2024, 2, 4);
    expect([info.jieQi, info.lunarText]).toEqual(["立春", "腊月廿五"]);
  });
});
