import { execFileSync } from "node:child_process";
import { describeInTimeZones } from "../../support/timeZones";
import { instantDiff, zoneClockText, otherZones, utcTodayText, initialStart } from "@/tools/date/dateTimezone";
import { dateCalcLine } from "@/tools/date/dateCalc";
import { dateMathText } from "@/tools/date/dateMath";
import { weekQuarterLine } from "@/tools/date/weekQuarter";
import { workdayOfDay, workdayRange, workdayDayLines, workdayRangeLines } from "@/tools/date/workday";
import { ageOn, ageLines } from "@/tools/date/age";
import { solarToLunar, solarToLunarLines, lunarToSolar } from "@/tools/date/lunar";

describeInTimeZones("date-math", () => {
  it.each([
    ["2026-10-16", "7", "2026-10-23"],
    ["2026-10-16", "-16", "2026-09-30"],
    ["2026-10-16", "0", "2026-10-16"],
    ["2026-10-16", "", "2026-10-16"],
    ["2026-03-07", "2", "2026-03-09"],
    ["2026-10-31", "1", "2026-11-01"],
    ["2026-11-01", "1", "2026-11-02"],
    ["2024-02-28", "366", "2025-02-28"],
    ["2026-02-30", "1", "日期不对"],
    ["", "1", "日期不对"],
  ])("%s plus %j is %s", (date, days, want) => {
    expect(dateMathText(date, days)).toBe(want);
  });
});

describeInTimeZones("date-calc and week-quarter", () => {
  it.each([
    ["2026-01-01", "2026-10-16", "相差 288 天（约 41.1 周）"],
    ["2026-10-16", "2026-01-01", "相差 -288 天（约 -41.1 周）"],
    ["2026-03-01", "2026-04-01", "相差 31 天（约 4.4 周）"],
    ["2026-01-01", "", "日期不对"],
    ["2026-13-01", "2026-01-01", "日期不对"],
  ])("%s to %s", (a, b, line) => {
    expect(dateCalcLine(a, b)).toBe(line);
  });

  it.each([
    ["2026-10-16", "2026 年第 42 周，第 4 季度"],
    ["2027-01-01", "2027 年第 53 周，第 1 季度"],
    ["2026-01-01", "2026 年第 1 周，第 1 季度"],
    ["2024-12-30", "2024 年第 1 周，第 4 季度"],
    ["2026-02-29", "日期不对"],
  ])("%s", (date, line) => {
    expect(weekQuarterLine(date)).toBe(line);
  });
});

describeInTimeZones("workday", () => {
  it.each([
    [true, 3, 8],
    [false, 2, 9],
  ])("2026-10-01 to 2026-10-11 with adjusted days counted %s", (on, workdays, restDays) => {
    const r = workdayRange("2026-10-01", "2026-10-11", on);
    expect(r.ok && [r.workdays, r.restDays]).toEqual([workdays, restDays]);
  });

  it("lists the holidays and make-up days of the range", () => {
    const r = workdayRange("2026-10-01", "2026-10-11", true);
    expect(r.ok).toBe(true);
    if (!r.ok) return;
    const lines = workdayRangeLines(r);
    expect(lines.summary).toBe("工作日 3 天 · 休息日 8 天");
    expect(lines.holidays).toHaveLength(7);
    expect(lines.transfers).toEqual(["2026-10-10（国庆节）"]);
    expect(lines.copyText.split("\n")).toEqual([
      "2026-10-01 → 2026-10-11",
      "工作日 3",
      "休息日 8",
      "假日：" + ["01", "02", "03", "04", "05", "06", "07"].map((d) => `2026-10-${d}国庆节`).join("、"),
      "调休：2026-10-10",
    ]);
  });

  it("2026-10-01 is a statutory holiday of 国庆节", () => {
    const r = workdayOfDay("2026-10-01", true);
    expect(r.ok && workdayDayLines(r)).toEqual({
      status: "非工作日 · 法定假日",
      related: "关联：国庆节",
      copyText: "2026-10-01 · 非工作日 · 法定假日 · 关联 国庆节",
    });
  });

  it.each([
    [true, true, "是工作日 · 调休上班"],
    [false, false, "非工作日 · 调休上班"],
  ])("the make-up Saturday 2026-10-10 with the checkbox %s", (on, isWorkday, status) => {
    const r = workdayOfDay("2026-10-10", on);
    expect(r.ok && [r.isWorkday, workdayDayLines(r).status]).toEqual([isWorkday, status]);
  });

  it("a regular weekday and a weekend", () => {
    expect(workdayOfDay("2026-10-12", true)).toMatchObject({ kind: "workday", kindLabel: "工作日", isWorkday: true });
    expect(workdayOfDay("2026-10-11", true)).toMatchObject({ kind: "weekend", kindLabel: "周末", isWorkday: false });
  });

  it("a date in 2030 falls back to Monday to Friday with the note", () => {
    const r = workdayOfDay(" 2030-10-01 ", true);
    expect(r).toMatchObject({ ok: true, ymd: "2030-10-01", kind: "fallback-workday", isWorkday: true, scheduleNote: "该年放假安排未收录，暂按周一至周五计算" });
    expect(r.ok && workdayDayLines(r).copyText).toBe("2030-10-01 · 工作日 · 工作日 · 该年放假安排未收录，暂按周一至周五计算");
    const range = workdayRange("2026-12-28", "2028-01-03", true);
    expect(range.ok && range.scheduleNote).toBe("2027年放假安排未收录，暂按周一至周五计算；2028年放假安排未收录，暂按周一至周五计算");
  });

  it.each([
    [() => workdayOfDay("2026-02-30", true), "请输入有效日期（YYYY-MM-DD）"],
    [() => workdayOfDay("2026-2-3", true), "请输入有效日期（YYYY-MM-DD）"],
    [() => workdayRange("2026-10-11", "2026-10-01", true), "起始日期不能晚于结束日期"],
    [() => workdayRange("2026-10-01", "2026-02-30", true), "请输入有效的起止日期（YYYY-MM-DD）"],
    [() => workdayRange("1900-01-01", "2100-01-01", true), "区间最长 100 年"],
  ])("fails: %s", (run, error) => {
    expect(run()).toEqual({ ok: false, error });
  });
});

describeInTimeZones("age", () => {
  it("born 29 February, on 28 February of a common year", () => {
    const r = ageOn("2000-02-29", "2025-02-28");
    expect(r.ok && [r.ageYears, r.nextBirthdayYmd]).toEqual([25, "2026-02-28"]);
    const later = ageOn("2000-02-29", "2026-02-28");
    expect(later.ok && [later.ageYears, later.nextBirthdayYmd, later.daysToNextBirthday]).toEqual([26, "2027-02-28", 365]);
  });

  it("the sample", () => {
    const r = ageOn("1990-05-20", "2026-10-26");
    expect(r.ok && ageLines(r)).toEqual(["周岁：36", "虚岁：37", "已过天数：13308", "下次生日：2027-05-20（星期四），还有 206 天"]);
  });

  it("on the birthday the next one is a year away; the day before it is tomorrow", () => {
    expect(ageOn("2000-01-01", "2026-01-01")).toMatchObject({ ageYears: 26, daysToNextBirthday: 365, nextBirthdayYmd: "2027-01-01" });
    expect(ageOn("2000-01-01", "2025-12-31")).toMatchObject({ ageYears: 25, daysToNextBirthday: 1, daysLived: 9496 });
  });

  it.each([
    ["2000-02-30", "2026-01-01", "出生日期无效"],
    ["2000-01-01", "tomorrow", "基准日期无效"],
    ["2026-01-02", "2026-01-01", "基准日早于出生日，尚未出生"],
  ])("%s on %s fails: %s", (birth, base, error) => {
    expect(ageOn(birth, base)).toEqual({ ok: false, error });
  });
});

describe("date-timezone", () => {
  it("equal inputs are the same moment", () => {
    expect(instantDiff("2026-09-29", " 2026-09-29T00:00:00Z ")).toEqual({ ok: true, ms: 0, line: "同一时刻" });
  });

  it.each([
    ["2026-09-30", "2026-09-29", "相差 1 天 0 小时 0 分钟（终点在起点之前）"],
    ["2026-09-29T00:00:00Z", "2026-09-29T01:30:59Z", "相差 0 天 1 小时 30 分钟（终点在起点之后）"],
  ])("%s to %s", (a, b, line) => {
    expect(instantDiff(a, b)).toMatchObject({ ok: true, line });
  });

  it.each([["", "2026-09-29"], ["2026-09-29", "someday"]])("%j to %j fails", (a, b) => {
    expect(instantDiff(a, b)).toEqual({ ok: false, error: "请输入有效日期（如 2026-09-29）" });
  });

  it("formats the clock per zone and refuses an unknown zone", () => {
    const tokyo = zoneClockText(Date.UTC(2026, 0, 1, 4, 5, 6), "Asia/Tokyo");
    expect(tokyo).toContain("2026/01/01");
    expect(tokyo).toContain("13:05:06");
    expect(zoneClockText(0, "Mars/Olympus")).toBe("无效时区");
    expect(otherZones("Asia/Tokyo")).toEqual(["Asia/Shanghai", "Asia/Singapore", "Asia/Hong_Kong", "UTC"]);
  });

  it("starts at the UTC calendar date unless a prefill parses", () => {
    const lateUtc = Date.UTC(2026, 8, 29, 23, 30);
    expect(utcTodayText(lateUtc)).toBe("2026-09-29");
    expect(initialStart("2026-01-05", lateUtc)).toBe("2026-01-05");
    expect(initialStart("nonsense", lateUtc)).toBe("2026-09-29");
  });
});

describeInTimeZones("date-timezone in Beijing time", () => {
  it("midnight UTC of 2026-09-29 to 12:00 local on 2026-09-30", () => {
    expect(instantDiff("2026-09-29", "2026-09-30 12:00")).toMatchObject({ line: "相差 1 天 4 小时 0 分钟（终点在起点之后）" });
  });
}, ["Asia/Shanghai"]);

describe("lunar", () => {
  it("2024-02-10 is the first day of the Dragon year", () => {
    const r = solarToLunar("2024-02-10");
    expect(r.ok && solarToLunarLines(r)).toEqual(["农历：2024年正月初一", "生肖 / 干支：龙 / 甲辰", "星期：星期六"]);
    expect(r.ok && r.summaryText).toBe("公历 2024-02-10（星期六）\n农历 2024年正月初一\n甲辰龙年");
  });

  it("a day in a leap month is marked once", () => {
    const r = solarToLunar("2023-03-22");
    expect(r.ok && [r.lunarMonth, r.isLeapMonth, r.lunarText, solarToLunarLines(r)[0]]).toEqual([
      -2, true, "闰二月初一", "农历：2023年闰二月初一（闰月）",
    ]);
  });

  it.each([
    ["1899-12-31", "日期需在 1900–2100 范围内"],
    ["2101-01-01", "日期需在 1900–2100 范围内"],
    ["2024-13-01", "请选择有效的公历日期"],
    ["2024/02/10", "请选择有效的公历日期"],
    ["2026-02-31", "公历日期无效"],
  ])("%s fails: %s", (text, error) => {
    expect(solarToLunar(text)).toEqual({ ok: false, error });
  });

  it.each([
    [2024, 1, 1, false, "2024-02-10"],
    [2023, 2, 1, true, "2023-03-22"],
    [2100, 12, 1, false, "2100-12-31"],
  ])("lunar %d-%d-%d leap %s is %s", (y, m, d, leap, want) => {
    expect(lunarToSolar(y, m, d, leap)).toEqual({ ok: true, solarYmd: want, summaryText: `公历 ${want}` });
  });

  it.each([
    [[2024, 5, 1, true], "该农历日期不存在"],
    [[2024, 1, 30, false], "该农历日期不存在"],
    [["2024", "1.5", "1", false], "请输入有效的农历年月日"],
    [["", "1", "1", false], "年份需在 1900–2100 范围内"],
    [[2024, 13, 1, false], "农历月日无效"],
    [[2024, 1, 31, false], "农历月日无效"],
  ] as const)("%j fails: %s", ([y, m, d, leap], error) => {
    expect(lunarToSolar(y, m, d, leap)).toEqual({ ok: false, error });
  });

  // Debian's python3-lunardate is an independent implementation of the same calendar (1900–2099).
  // Compared: the first and last day of every lunar month and every 11th day between. The two
  // sources place five month starts a day apart (new moons close to midnight); all else must agree.
  describe("against python3-lunardate", () => {
    const DISPUTED = [
      ["1933-07-22", "1933-08-20"],
      ["1954-11-25", "1954-12-24"],
      ["1956-12-02", "1956-12-31"],
      ["1978-09-02", "1978-10-01"],
      ["2057-09-28", "2057-10-27"],
    ];
    const disputed = (ymd: string) => DISPUTED.some(([from, to]) => ymd >= from && ymd <= to);
    type Row = [solar: string, year: number, month: number, day: number, leap: boolean];
    let rows: Row[] = [];
    beforeAll(() => {
      const script = [
        "import datetime, json",
        "from lunardate import LunarDate",
        "d = datetime.date(1900, 1, 31); end = datetime.date(2099, 12, 31); out = []; i = 0",
        "while d <= end:",
        "    l = LunarDate.fromSolarDate(d.year, d.month, d.day)",
        "    n = d + datetime.timedelta(days=1)",
        "    last = n > end or LunarDate.fromSolarDate(n.year, n.month, n.day).day == 1",
        "    if l.day == 1 or last or i % 11 == 0:",
        "        out.append([d.isoformat(), l.year, l.month, l.day, bool(l.isLeapMonth)])",
        "    d = n; i += 1",
        "print(json.dumps(out))",
      ].join("\n");
      rows = JSON.parse(execFileSync("/usr/bin/python3", ["-c", script], { maxBuffer: 1 << 28 }).toString());
    });

    it("month edges and sampled days convert the same way both ways outside the disputed months", () => {
      expect(rows.length).toBeGreaterThan(11000);
      expect(rows.filter((r) => r[4] && r[3] === 1).length).toBe(74);
      const mismatches: string[] = [];
      const disputedSeen = new Set<string>();
      for (const [solar, year, month, day, leap] of rows) {
        const toLunar = solarToLunar(solar);
        const back = lunarToSolar(year, month, day, leap);
        const agrees =
          toLunar.ok && toLunar.lunarYear === year && toLunar.lunarMonth === (leap ? -month : month) && toLunar.lunarDay === day &&
          back.ok && back.solarYmd === solar;
        if (agrees) continue;
        if (disputed(solar)) disputedSeen.add(solar.slice(0, 4));
        else mismatches.push(`${solar} ↔ ${year}/${leap ? "闰" : ""}${month}/${day}`);
      }
      expect(mismatches.slice(0, 5)).toEqual([]);
      expect([...disputedSeen]).toEqual(["1933", "1954", "1956", "1978", "2057"]);
    }, 60000);
  });
});
