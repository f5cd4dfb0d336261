// @vitest-environment node
import { execFileSync } from "node:child_process";
import { describe, expect, it } from "vitest";
import { fieldMatches, momentText, nextRun, weekdayMatches } from "@/tools/cron/cronMatch";
import { CRON_FIELD_HINT, explainCron } from "@/tools/cron/cron";
import { buildCron, CRON_PRESETS, explainCronFields, validateCronFields, type CronFields } from "@/tools/cron/cronBuilder";

/** A local time, as the tools read the computer's clock. */
const at = (y: number, mo: number, d: number, h = 0, mi = 0, s = 0) => new Date(y, mo - 1, d, h, mi, s);
const next = (expression: string, from: Date) => {
  const r = nextRun(expression, from);
  return r && momentText(r);
};

describe("field matching", () => {
  it.each([
    ["*/15", [0, 15, 30, 45], [1, 14, 59]],
    ["5/15", [5], [20, 35, 50]],
    ["1-10/3", [1, 4, 7, 10], [2, 11]],
    ["1,3-4", [1, 3, 4], [2, 5]],
    ["*/0", [], [0, 1]],
    ["*/x", [], [0]],
    ["-5", [], [0, 5]],
    ["a", [], [0]],
  ])("%s", (field, yes, no) => {
    for (const v of yes) expect(fieldMatches(field, v, 0, 59)).toBe(true);
    for (const v of no) expect(fieldMatches(field, v, 0, 59)).toBe(false);
  });

  it("reads 7 as Sunday", () => {
    expect(weekdayMatches("7", 0)).toBe(true);
    expect(weekdayMatches("5-7", 0)).toBe(true);
    expect(weekdayMatches("1-5", 0)).toBe(false);
  });
});

describe("next run, five fields, against croniter", () => {
  // Each case: expression and "now" (local). Kept clear of daylight-saving changes, where a
  // naive reference and a walk over absolute minutes may legitimately part ways.
  const CASES: [string, Date][] = [
    ["0 9 * * 1", at(2026, 1, 7, 10)], // a Wednesday: the next Monday
    ["0 9 * * 1", at(2026, 1, 12, 8, 59, 30)], // Monday before 09:00: today
    ["0 9 * * 1", at(2026, 1, 12, 9)], // Monday at 09:00: next week
    ["0 0 13 * 5", at(2026, 7, 1)], // Friday the 3rd comes before the 13th
    ["0 0 13 * 5", at(2026, 7, 10)], // the 13th, a Monday, comes before Friday
    ["0 0 * * 7", at(2026, 7, 1)],
    ["0 0 * * 0", at(2026, 7, 5, 0, 0, 1)],
    ["*/15 9-17 * * 1-5", at(2026, 7, 3, 17, 50)],
    ["0 12 1,15 * *", at(2026, 7, 14, 13)],
    ["59 23 31 12 *", at(2026, 7, 1)],
    ["0 0 1 1 *", at(2026, 7, 1)],
    ["1-10/3 * * * *", at(2026, 1, 20, 8, 10)],
    ["0 8-10/2 * 6 0,6", at(2026, 6, 1)],
    ["* * * * *", at(2026, 1, 20, 8, 10, 59)],
    ["0 0 29 2 *", at(2027, 7, 1)], // next 29 February, within a year
  ];

  const croniterNext: string[] = (() => {
    const script = [
      "import croniter, datetime, json, sys",
      "out = []",
      "for expr, now in json.load(sys.stdin):",
      "    it = croniter.croniter(expr, datetime.datetime.fromisoformat(now))",
      "    out.append(it.get_next(datetime.datetime).strftime('%Y-%m-%d %H:%M:%S'))",
      "print(json.dumps(out))",
    ].join("\n");
    const input = JSON.stringify(CASES.map(([e, d]) => [e, momentText(d).replace(" ", "T")]));
    // Debian's interpreter, which has python3-croniter.
    return JSON.parse(execFileSync("/usr/bin/python3", ["-c", script], { input, encoding: "utf8" }));
  })();

  it.each(CASES.map(([expression, from], i) => [expression, from, i] as const))("%s from %s", (expression, from, i) => {
    expect(next(expression, from)).toBe(croniterNext[i]);
  });
});

describe("next run, special cases", () => {
  it.each([
    ["0 0 31 2 *", at(2026, 1, 1), null], // never
    ["30 2 29 2 *", at(2026, 3, 1), null], // more than a year away
    ["5/15 * * * *", at(2026, 1, 1, 10, 6), "2026-01-01 11:05:00"], // only minute 5
    ["*/20 * * * * *", at(2026, 7, 1, 10, 0, 30), "2026-07-01 10:01:00"],
    ["30 * * * * *", at(2026, 7, 1, 10, 0, 10), "2026-07-01 10:01:30"], // never the current minute
    ["15,45 30 * * * *", at(2026, 7, 1, 10, 30, 20), "2026-07-01 11:30:15"],
    ["0 0 9 * * 1", at(2026, 1, 7), "2026-01-12 09:00:00"],
    ["70 * * * * *", at(2026, 1, 1), null], // no second ever matches
    ["0 9 * *", at(2026, 1, 1), null],
    ["0 9 * * 1 2 3", at(2026, 1, 1), null],
    ["  0  9 * *   1 ", at(2026, 1, 7, 10), "2026-01-12 09:00:00"],
  ])("%j from %s gives %s", (expression, from, out) => {
    expect(next(expression, from)).toBe(out);
  });

  it("writes moments with padded fields", () => {
    expect(momentText(at(987, 3, 4, 5, 6, 7))).toBe("0987-03-04 05:06:07");
  });
});

describe("cron", () => {
  it("explains the default and gives the next Monday", () => {
    expect(explainCron("0 9 * * 1", at(2026, 1, 7, 10))).toEqual({
      nextLine: "下次执行 2026-01-12 09:00:00（本地时间）",
      fieldLines: ["分：0", "时：9", "日：每一天", "月：每一月", "周：周一"],
    });
  });

  it.each([
    ["*/5 */2 */3 */4 */2", ["分：每 5 分钟", "时：每 2 小时", "日：每 3 天", "月：每 4 个月", "周：每 2 天"]],
    ["* * * * 0,6,7,1-5", ["分：每一分钟", "时：每一小时", "日：每一天", "月：每一月", "周：周日、周六、周7、周1-5"]],
    ["*/20 1 2 3 4 *", ["分：1", "时：2", "日：3", "月：4", "周：每一周的每一天"]], // seconds not explained
  ])("explains %j", (expression, lines) => {
    const r = explainCron(expression, at(2026, 1, 1));
    expect("fieldLines" in r && r.fieldLines).toEqual(lines);
  });

  it("says when nothing runs within a year, and asks for five fields", () => {
    expect(explainCron("0 0 31 2 *", at(2026, 1, 1))).toMatchObject({ nextLine: "下次执行 一年内没有（本地时间）" });
    expect(explainCron("0 9", at(2026, 1, 1))).toEqual({ hint: CRON_FIELD_HINT });
    expect(explainCron("", at(2026, 1, 1))).toEqual({ hint: "写成 5 段：分 时 日 月 周" });
  });
});

describe("cron-builder", () => {
  const preset = (id: string) => CRON_PRESETS.find((p) => p.id === id)!.fields!;
  const fields = (over: Partial<CronFields>) => ({ ...preset("every-minute"), ...over });

  it.each([
    [{ minute: "60" }, "分钟须在 0–59（当前 60）"],
    [{ weekday: "5-1" }, "星期区间须在 0–7"],
    [{ hour: "*/0" }, "小时步长无效"],
    [{ minute: "1,,2" }, "分钟含空项"],
    [{ day: "  " }, "日不能为空"],
    [{ day: "0" }, "日须在 1–31（当前 0）"],
    [{ month: "1-13" }, "月区间须在 1–12"],
    [{ month: "x-3" }, "月区间须在 1–12"],
    [{ hour: "1.5" }, "小时须在 0–23（当前 1.5）"],
    [{ minute: "5/x" }, "分钟步长无效"],
    [{ minute: "60", weekday: "9" }, "分钟须在 0–59（当前 60）"], // first failure wins
    [{ minute: "*/15", hour: "9-17", weekday: "0,7" }, null],
  ])("%j", (over, error) => {
    expect(validateCronFields(fields(over))).toBe(error);
  });

  it.each([
    ["daily", "09:00 · 每天"],
    ["weekdays", "09:00 · 周一至周五"],
    ["every-hour", "每小时的第 0 分 · 每天"],
    ["every-15", "每 15 分钟"],
    ["every-minute", "每分钟"],
    ["monthly", "09:00 · 每月 1 日"],
  ])("explains the %s preset as %j", (id, text) => {
    expect(explainCronFields(preset(id))).toBe(text);
  });

  it.each([
    [{ minute: "30", hour: "8", month: "1,7", weekday: "0,6-7" }, "08:30 · 1,7 月 · 周日、周六至周日"],
    [{ minute: "5", hour: "*", day: "15" }, "每小时的第 5 分 · 每月 15 日"],
    [{ minute: "0", hour: "12", weekday: "1-3,9" }, "12:00 · 周一至周三、周9"],
  ])("explains %j", (over, text) => {
    expect(explainCronFields(fields(over))).toBe(text);
  });

  it("lists the next five runs, each after the one before", () => {
    expect(buildCron({ ...preset("weekdays"), hour: " 9 " }, at(2026, 7, 3, 10))).toEqual({
      ok: true,
      expression: "0 9 * * 1-5",
      explanation: "09:00 · 周一至周五",
      runs: [
        "2026-07-06 09:00:00",
        "2026-07-07 09:00:00",
        "2026-07-08 09:00:00",
        "2026-07-09 09:00:00",
        "2026-07-10 09:00:00",
      ],
    });
  });

  it("stops the list when a search finds nothing", () => {
    const r = buildCron(fields({ minute: "0", hour: "0", day: "31", month: "2" }), at(2026, 1, 1));
    expect(r).toMatchObject({ ok: true, expression: "0 0 31 2 *", runs: [] });
  });

  it("shows the validation error instead of a result", () => {
    expect(buildCron(fields({ minute: "60" }), at(2026, 1, 1))).toEqual({ ok: false, error: "分钟须在 0–59（当前 60）" });
  });
});
