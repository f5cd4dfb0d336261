import { describeInTimeZones } from "../support/timeZones";
import {
  countdownRuleLabel, nextOccurrence, normalizeCountdownRule, quarterEdgeDate, readCountdownRule, ruleFromTargetDate,
  type CountdownRule,
} from "@/memo/countdownRules";

const TODAY = "2026-03-11";

describeInTimeZones("nextOccurrence", () => {
  it.each<[string, CountdownRule, string, string, string | null, boolean]>([
    ["weekly", { weekday: 5 }, TODAY, "2026-03-13", null, false],
    ["weekly", { weekday: 3 }, TODAY, "2026-03-11", null, true],
    ["weekly", { weekday: 5, endWeekday: 1 }, "2026-03-14", "2026-03-13", "2026-03-16", true],
    ["weekly", { weekday: 5, endWeekday: 1 }, "2026-03-16", "2026-03-13", "2026-03-16", true],
    ["weekly", { weekday: 5, endWeekday: 1 }, "2026-03-17", "2026-03-20", "2026-03-23", false],
    ["weekly", { weekday: 3, endWeekday: 3 }, TODAY, "2026-03-11", null, true],
    ["monthly", { day: 31 }, "2026-02-10", "2026-02-28", null, false],
    ["monthly", { day: 31 }, "2026-03-01", "2026-03-31", null, false],
    ["monthly", { day: 1, endDay: 5 }, "2026-03-04", "2026-03-01", "2026-03-05", true],
    ["monthly", { day: 30, endDay: 31 }, "2026-02-10", "2026-02-28", null, false],
    ["monthly", { day: 10 }, "2026-12-11", "2027-01-10", null, false],
    ["quarterly", { quarterMode: "end" }, "2026-03-31", "2026-03-31", null, true],
    ["quarterly", { quarterMode: "end" }, "2026-04-01", "2026-06-30", null, false],
    ["quarterly", { quarterMode: "start" }, "2026-03-31", "2026-04-01", null, false],
    ["quarterly", { quarterMode: "start" }, "2026-11-02", "2027-01-01", null, false],
    ["quarterly", { quarterMode: "md", month: 2, day: 15 }, "2026-02-20", "2026-05-15", null, false],
    ["quarterly", { month: 11, day: 15 }, "2026-02-20", "2026-05-15", null, false],
    ["quarterly", { month: 1, day: 10, endDay: 20 }, "2026-04-15", "2026-04-10", "2026-04-20", true],
    ["yearly", { month: 2, day: 29 }, "2026-03-01", "2027-02-28", null, false],
    ["yearly", { month: 2, day: 29 }, "2027-03-01", "2028-02-29", null, false],
    ["yearly", { month: 4, day: 30, endDay: 31 }, "2026-04-30", "2026-04-30", "2026-04-30", true],
    ["once", { date: "2026-05-01" }, TODAY, "2026-05-01", null, false],
    // An end day before the start day lies in the following month; a range begun last period is found.
    ["monthly", { day: 25, endDay: 5 }, TODAY, "2026-03-25", "2026-04-05", false],
    ["monthly", { day: 25, endDay: 5 }, "2026-03-03", "2026-02-25", "2026-03-05", true],
    ["monthly", { day: 25, endDay: 5 }, "2026-12-28", "2026-12-25", "2027-01-05", true],
    ["monthly", { day: 31, endDay: 30 }, "2026-02-10", "2026-01-31", "2026-02-28", true],
    ["quarterly", { month: 3, day: 25, endDay: 5 }, "2026-04-03", "2026-03-25", "2026-04-05", true],
    ["quarterly", { month: 3, day: 25, endDay: 5 }, "2026-04-06", "2026-06-25", "2026-07-05", false],
    ["yearly", { month: 12, day: 25, endDay: 5 }, "2027-01-03", "2026-12-25", "2027-01-05", true],
    ["yearly", { month: 12, day: 25, endDay: 5 }, "2027-01-06", "2027-12-25", "2028-01-05", false],
  ])("%s %j on %s gives %s to %s", (recurrence, rule, today, remind, end, inRange) => {
    const o = nextOccurrence(recurrence, rule, today);
    expect([o.remindYmd, o.endYmd, o.inRange]).toEqual([remind, end, inRange]);
  });

  it("once without a date uses the target date, else today", () => {
    expect(nextOccurrence("once", {}, TODAY, "2026-01-05")).toMatchObject({ remindYmd: "2026-01-05", inRange: false, ruleLabel: "2026-01-05" });
    expect(nextOccurrence("once", {}, TODAY)).toMatchObject({ remindYmd: TODAY, inRange: true, ruleLabel: TODAY });
  });

  it("a stored empty rule on a weekly countdown whose target is a Thursday behaves as weekday 4", () => {
    const rule = readCountdownRule("2026-03-05", "weekly", {});
    expect(rule).toEqual({ weekday: 4 });
    expect(nextOccurrence("weekly", {}, TODAY, "2026-03-05")).toMatchObject({ remindYmd: "2026-03-12", ruleLabel: "每周四" });
  });

  it("the editor's rule gives the target date to store", () => {
    expect(normalizeCountdownRule("quarterly", {}, TODAY)).toEqual({
      rule: { quarterMode: "start", endDay: null },
      targetDate: "2026-04-01",
    });
    expect(normalizeCountdownRule("once", { date: "" }, TODAY)).toEqual({ rule: { date: TODAY }, targetDate: TODAY });
    expect(normalizeCountdownRule("yearly", { month: 12, day: 25 }, TODAY)).toEqual({
      rule: { month: 12, day: 25, endDay: null },
      targetDate: "2026-12-25",
    });
    expect(normalizeCountdownRule("weekly", { weekday: 2 }, TODAY).targetDate).toBe("2026-03-17");
  });
});

describe("countdown rule labels", () => {
  it.each<[string, CountdownRule, string]>([
    ["once", { date: "2026-05-01" }, "2026-05-01"],
    ["once", {}, "一次性"],
    ["weekly", {}, "每周一"],
    ["weekly", { weekday: 5, endWeekday: 1 }, "每周五–周一"],
    ["weekly", { weekday: 9 }, "每周9"],
    ["monthly", { day: 15 }, "每月 15 号"],
    ["monthly", { day: 1, endDay: 5 }, "每月 1–5 号"],
    ["monthly", { day: 5, endDay: 5 }, "每月 5 号"],
    ["quarterly", { quarterMode: "start" }, "每季初"],
    ["quarterly", { quarterMode: "end" }, "每季末"],
    ["quarterly", { month: 2, day: 15, endDay: 20 }, "每季 2/15–20"],
    ["quarterly", {}, "每季 1/1"],
    ["yearly", { month: 4, day: 30, endDay: 31 }, "每年 4/30–4/31"],
    ["yearly", { month: 12, day: 25, endDay: 5 }, "每年 12/25–1/5"],
    ["yearly", { month: 3, day: 25, endDay: 5 }, "每年 3/25–4/5"],
    ["whatever", {}, "每年 1/1"],
  ])("%s %j reads %s", (recurrence, rule, label) => {
    expect(countdownRuleLabel(recurrence, rule)).toBe(label);
  });
});

describe("reading stored rules", () => {
  it.each<[unknown, CountdownRule]>([
    [{ weekday: "5.7", endWeekday: "x" }, { weekday: 5, endWeekday: 5, endDay: null }],
    [{ day: null, month: 3, endDay: 9 }, { month: 3, endWeekday: null, endDay: 9 }],
    [{ day: "abc" }, { day: 1, endWeekday: null, endDay: null }],
    [{ quarterMode: "end", date: "" }, { quarterMode: "end", endWeekday: null, endDay: null }],
    [{ date: "2026-05-01" }, { date: "2026-05-01", endWeekday: null, endDay: null }],
  ])("%j", (stored, rule) => {
    expect(readCountdownRule("2026-03-05", "weekly", stored)).toEqual(rule);
  });

  it.each<[string, unknown, CountdownRule]>([
    ["monthly", null, { day: 5 }],
    ["quarterly", [], { quarterMode: "md", month: 3, day: 5 }],
    ["yearly", "rule", { month: 3, day: 5 }],
    ["once", {}, { date: "2026-03-05" }],
    ["hourly", {}, {}],
  ])("%s without a usable rule derives it from the target date", (recurrence, stored, rule) => {
    expect(readCountdownRule("2026-03-05", recurrence, stored)).toEqual(rule);
  });

  it("a target date that does not parse gives an empty rule", () => {
    expect(ruleFromTargetDate("soon", "monthly")).toEqual({});
  });

  it.each([
    [2026, 1, "start", "2026-01-01"],
    [2026, 1, "end", "2026-03-31"],
    [2024, 4, "md", "2024-12-31"],
  ])("quarterEdgeDate(%d, %d, %s) is %s", (y, q, mode, want) => {
    expect(quarterEdgeDate(y, q, mode)).toBe(want);
  });
});
