import { describeInTimeZones } from "../support/timeZones";
import {
  addWorkdays, classifyDay, hasOfficialSchedule, holidayOverview, isoWeekOf, isWorkdayOn, isWorkdayYmd, quarterRange,
  registerSchedule, weekQuarterInfo, workdaysBetween, workdaysUntil, yearHolidays,
} from "@/memo/workdayEngine";
import { officialHolidaySchedules, type HolidaySchedule } from "@/memo/holidaySchedules";

/** The following calendar day, the year padded to four digits. */
function nextDay(ymd: string): string {
  const d = new Date(0);
  d.setUTCFullYear(Number(ymd.slice(0, 4)), Number(ymd.slice(5, 7)) - 1, Number(ymd.slice(8, 10)) + 1);
  return d.toISOString().slice(0, 10);
}

describeInTimeZones("classifyDay", () => {
  it.each([
    ["2025-01-26", "adjusted-workday", true, "春节"],
    ["2025-01-28", "holiday", false, "春节"],
    ["2025-01-27", "regular-workday", true, null],
    ["2016-12-31", "holiday", false, "元旦"],
    ["2018-12-29", "adjusted-workday", true, "元旦"],
    ["2026-10-10", "adjusted-workday", true, "国庆节"],
    ["2026-10-11", "weekend", false, null],
    ["2026-02-23", "holiday", false, "春节"],
  ])("%s is %s", (date, type, isWorkday, holidayName) => {
    expect(classifyDay(date)).toMatchObject({ date, type, isWorkday, holidayName, scheduleStatus: "official" });
  });

  it("2027-01-04 falls back to weekdays", () => {
    expect(classifyDay("2027-01-04")).toMatchObject({
      type: "regular-workday", isWorkday: true, scheduleStatus: "weekday-fallback", scheduleYear: null,
    });
  });

  it("an entry names the year of the schedule it came from", () => {
    expect(classifyDay("2016-12-31").scheduleYear).toBe(2017);
    expect(classifyDay("2026-06-15")).toMatchObject({ scheduleYear: 2026, sourceUrl: null });
  });

  it("reads a Date by its local calendar day and other texts through the date parser", () => {
    expect(classifyDay(new Date(2026, 9, 1, 23, 59)).date).toBe("2026-10-01");
    expect(classifyDay(" 2026-10-01 ").type).toBe("holiday");
    expect(classifyDay("2026/10/01").date).toBe("2026-10-01");
  });

  it.each([
    ["2026-02-30", "invalid calendar date: 2026-02-30"],
    ["", "date must be a valid Date object or date string"],
    ["not a date", "date must be a valid Date object or date string"],
  ])("%j throws %s", (input, message) => {
    expect(() => classifyDay(input)).toThrow(message);
  });

  it("refuses an invalid Date", () => {
    expect(() => classifyDay(new Date(Number.NaN))).toThrow("date must be a valid Date object or date string");
  });

  it("has schedules for exactly 2014 to 2026", () => {
    const years = Array.from({ length: 20 }, (_, i) => 2010 + i).filter(hasOfficialSchedule);
    expect(years).toEqual(Array.from({ length: 13 }, (_, i) => 2014 + i));
    expect(hasOfficialSchedule(2026.5)).toBe(false);
  });
});

describeInTimeZones("workday arithmetic", () => {
  it.each([
    ["2026-09-30", "2026-10-09", 2],
    ["2026-10-09", "2026-09-30", -2],
    ["2026-10-01", "2026-10-01", 0],
    ["2026-02-13", "2026-02-24", 2], // Spring Festival: 02-14 is worked, 02-24 is the first day back
    ["2026-02-24", "2026-02-13", -2],
    ["2030-03-01", "2030-03-11", 6],
  ])("workdaysBetween(%s, %s) is %d", (a, b, n) => {
    expect(workdaysBetween(a, b)).toBe(n);
  });

  it.each([
    ["2026-09-30", 1, "2026-10-08"],
    ["2026-09-30", 2.7, "2026-10-09"],
    ["2026-09-30", 3, "2026-10-10"],
    ["2026-02-13", 1, "2026-02-14"],
    ["2026-02-14", 1, "2026-02-24"],
  ])("addWorkdays(%s, %d) is %s", (start, n, want) => {
    expect(addWorkdays(start, n)).toBe(want);
  });

  it.each([0, -3, Number.NaN, Infinity])("addWorkdays with n %d is null", (n) => {
    expect(addWorkdays("2026-09-30", n)).toBeNull();
  });

  it("gives up after 8000 steps", () => {
    expect(addWorkdays("2026-01-01", 6000)).toBeNull();
    expect(addWorkdays("2026-01-01", 5000)).not.toBeNull();
  });

  // Long ranges count whole weeks by arithmetic outside the schedules; the answer must equal a walk.
  it.each([
    ["2013-12-25", "2014-01-08"],
    ["2026-12-20", "2027-01-20"],
    ["2010-06-03", "2031-02-17"],
    ["2014-01-01", "2026-12-31"],
    ["1999-12-31", "2000-01-01"],
    ["0001-01-01", "0001-01-06"],
    ["9999-12-20", "9999-12-31"],
  ])("workdaysBetween(%s, %s) equals a day-by-day walk both ways", (a, b) => {
    let walked = 0;
    for (let d = a; d !== b; ) {
      d = nextDay(d);
      if (isWorkdayYmd(d)) walked++;
    }
    expect(workdaysBetween(a, b)).toBe(walked);
    expect(workdaysBetween(b, a)).toBe(-walked + (isWorkdayYmd(b) ? 1 : 0) - (isWorkdayYmd(a) ? 1 : 0));
  });

  it("spans the whole calendar 0001–9999 without walking every day", () => {
    const all = workdaysBetween("0001-01-01", "9999-12-31");
    const split = workdaysBetween("0001-01-01", "2020-06-15") + workdaysBetween("2020-06-15", "9999-12-31");
    expect(all).toBe(split);
    expect(workdaysUntil("9999-12-31", "0001-01-01")).toBe(-all + (isWorkdayYmd("9999-12-31") ? 1 : 0) - (isWorkdayYmd("0001-01-01") ? 1 : 0));
  });

  it("counts until a target, negative in the past", () => {
    expect(workdaysUntil("2026-09-30", "2026-10-09")).toBe(2);
    expect(workdaysUntil("2026-10-09", "2026-09-30")).toBe(-2);
    expect(workdaysUntil("2026-10-09", " 2026-10-09 ")).toBe(0);
  });

  // Mended: an impossible or padded date can never leave a walk running forever.
  it.each([
    ["2026-02-31", "2026-03-05"],
    ["2026-03-01", "2026-02-29"],
  ])("refuses %s → %s instead of walking past it", (a, b) => {
    expect(() => workdaysBetween(a, b)).toThrow(/invalid calendar date/);
  });

  it("canonicalises blank-padded ends before walking", () => {
    expect(workdaysBetween(" 2026-09-30", "2026-10-09 ")).toBe(2);
    expect(addWorkdays(" 2026-09-30 ", 1)).toBe("2026-10-08");
    expect(() => addWorkdays("2026-02-31", 1)).toThrow(/invalid calendar date/);
    expect(() => workdaysUntil("2026-9-30", "2026-10-09")).toThrow("非法日期：2026-9-30");
  });

  it("isWorkdayYmd and isWorkdayOn agree and fall back to weekdays outside the schedules", () => {
    expect(isWorkdayOn).toBe(isWorkdayYmd);
    expect([isWorkdayYmd("2026-10-10"), isWorkdayYmd("2026-10-01"), isWorkdayYmd("2030-01-05"), isWorkdayYmd("2030-01-07")]).toEqual([
      true, false, false, true,
    ]);
  });
});

describe("yearHolidays and holidayOverview", () => {
  it("2016 ends with the one-day group 元旦 of the next year's arrangement", () => {
    const { holidays } = yearHolidays(2016);
    expect(holidays.at(-1)).toEqual({ name: "元旦", start: "2016-12-31", end: "2016-12-31" });
    expect(holidays[0]).toEqual({ name: "元旦", start: "2016-01-01", end: "2016-01-03" });
  });

  it("groups ranges and lists make-up days of 2026", () => {
    const { holidays, transfers } = yearHolidays(2026);
    expect(holidays.map((h) => `${h.name} ${h.start}~${h.end}`)).toEqual([
      "元旦 2026-01-01~2026-01-03",
      "春节 2026-02-15~2026-02-23",
      "清明节 2026-04-04~2026-04-06",
      "劳动节 2026-05-01~2026-05-05",
      "端午节 2026-06-19~2026-06-21",
      "中秋节 2026-09-25~2026-09-27",
      "国庆节 2026-10-01~2026-10-07",
    ]);
    expect(transfers.map((t) => t.date)).toEqual(["2026-01-04", "2026-02-14", "2026-02-28", "2026-05-09", "2026-09-20", "2026-10-10"]);
  });

  it("adjacent holidays of different names stay separate groups", () => {
    expect(yearHolidays(2023).holidays.filter((h) => h.name.includes("国庆节"))).toEqual([
      { name: "中秋节、国庆节", start: "2023-09-29", end: "2023-10-06" },
    ]);
  });

  it("2026-10-03 is inside 国庆节", () => {
    expect(holidayOverview("2026-10-03")).toMatchObject({
      scheduleOfficial: true,
      todayLabel: "国庆节",
      nextHoliday: { name: "国庆节", start: "2026-10-01", end: "2026-10-07" },
      daysUntilNext: 0,
      upcomingTransfers: [{ date: "2026-10-10", relatedHoliday: "国庆节" }],
    });
  });

  it("2026-09-20 is a make-up day and the next holiday is five days away", () => {
    expect(holidayOverview("2026-09-20")).toMatchObject({ todayLabel: "国庆节补班", daysUntilNext: 5 });
  });

  it("a year without an arrangement says so", () => {
    expect(holidayOverview("2027-05-01")).toEqual({
      scheduleOfficial: false,
      scheduleNote: "2027年安排未收录",
      todayLabel: null,
      nextHoliday: null,
      daysUntilNext: null,
      remainingHolidays: [],
      upcomingTransfers: [],
    });
  });
});

describeInTimeZones("week and quarter", () => {
  it.each([
    [2026, 1, 1, 2026, 1],
    [2027, 1, 1, 2026, 53],
    [2026, 10, 16, 2026, 42],
    [2021, 1, 3, 2020, 53],
    [2024, 12, 30, 2025, 1],
  ])("%d-%d-%d is ISO %d week %d", (y, m, d, isoYear, isoWeek) => {
    expect(isoWeekOf(y, m, d)).toEqual({ isoYear, isoWeek });
  });

  it("2026-01-01 is day 1 of 90; 2027-01-01 is ISO 2026-W53", () => {
    expect(weekQuarterInfo(new Date(2026, 0, 1, 0, 30))).toEqual({
      isoYear: 2026, isoWeek: 1, quarter: 1, dayOfQuarter: 1, daysInQuarter: 90, quarterProgress: 1 / 90,
    });
    expect(weekQuarterInfo(new Date(2027, 0, 1, 23, 30))).toMatchObject({ isoYear: 2026, isoWeek: 53, quarter: 1 });
    expect(weekQuarterInfo(new Date(2026, 10, 1, 12))).toMatchObject({ quarter: 4, dayOfQuarter: 32, daysInQuarter: 92 });
  });

  it("quarter ranges", () => {
    expect(quarterRange(2024, 1)).toEqual({ start: "2024-01-01", end: "2024-03-31" });
    expect(quarterRange(2026, 2)).toEqual({ start: "2026-04-01", end: "2026-06-30" });
  });
});

describe("load-time checks of the schedules", () => {
  const good: HolidaySchedule = {
    year: 2040,
    source: { title: "t", documentNumber: "n", publishedAt: "2039-12-01" },
    holidays: [{ name: "元旦", start: "2040-01-01", end: "2040-01-01" }],
    adjustedWorkdays: [],
  };
  it.each<[string, Partial<HolidaySchedule>, string]>([
    ["a fractional year", { year: 2040.5 }, "schedule year must be an integer"],
    ["a year already there", { year: 2026 }, "duplicate schedule year: 2026"],
    ["an empty title", { source: { ...good.source, title: " " } }, "schedule source title must be a non-empty string"],
    ["no document number", { source: { ...good.source, documentNumber: "" } }, "schedule document number must be a non-empty string"],
    ["a bad publication date", { source: { ...good.source, publishedAt: "2039-02-29" } }, "invalid calendar date: 2039-02-29"],
    ["a bad end", { holidays: [{ name: "x", start: "2040-01-01", end: "2040-1-2" }] }, "invalid calendar date: 2040-1-2"],
    ["a nameless holiday", { holidays: [{ name: "", start: "2040-01-01", end: "2040-01-01" }] }, "holiday name must be a non-empty string"],
    ["a distant holiday", { holidays: [{ name: "x", start: "2042-01-01", end: "2042-01-01" }] }, "holiday is too far from 2040"],
    ["a reversed holiday", { holidays: [{ name: "春节", start: "2040-02-10", end: "2040-02-01" }] }, "holiday starts after it ends: 春节"],
    ["overlapping holidays", { holidays: [...good.holidays, { name: "y", start: "2039-12-31", end: "2040-01-02" }] }, "conflicting schedule entry: 2040-01-01"],
    ["a make-up day without a holiday", { adjustedWorkdays: [{ date: "2040-01-06", relatedHoliday: "" }] }, "adjusted workday related holiday must be a non-empty string"],
    ["a distant make-up day", { adjustedWorkdays: [{ date: "2038-01-06", relatedHoliday: "x" }] }, "adjusted workday is too far from 2040"],
    ["a make-up day on a holiday", { adjustedWorkdays: [{ date: "2040-01-01", relatedHoliday: "x" }] }, "conflicting schedule entry: 2040-01-01"],
  ])("refuses %s", (_, patch, message) => {
    expect(() => registerSchedule({ ...good, ...patch })).toThrow(new TypeError(message));
  });

  it("a day already claimed by another year's arrangement conflicts", () => {
    const clash: HolidaySchedule = { ...good, year: 2027, holidays: [], adjustedWorkdays: [{ date: "2026-10-10", relatedHoliday: "x" }] };
    expect(() => registerSchedule(clash)).toThrow(new TypeError("conflicting schedule entry: 2026-10-10"));
    expect(hasOfficialSchedule(2027)).toBe(false);
  });

  it("the table has thirteen records in year order", () => {
    expect(officialHolidaySchedules.map((s) => s.year)).toEqual(Array.from({ length: 13 }, (_, i) => 2014 + i));
  });
});
