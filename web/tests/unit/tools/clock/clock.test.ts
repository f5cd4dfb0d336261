import { describeInTimeZones } from "../../support/timeZones";
import { parseTimestamp, parseDateText, timestampLines, currentTimestampLine } from "@/tools/clock/timestamp";
import { clockText } from "@/tools/clock/worldClock";
import { INITIAL_TIMER, formatTimer, timerTick, timerToggle, timerReset, timerSwitchMode, timerButtonLabels } from "@/tools/clock/timer";
import { meetingPlan, mergeSlots, toggleCity, dayHint, meetingSlotsView, relativeDayText, parseHm } from "@/tools/clock/tzMeeting";
import { batchConvert } from "@/tools/clock/tsBatch";
import { wallClock, zonedInstant } from "@/tools/clock/zonedTime";

describeInTimeZones("timestamp", () => {
  it("1700000000 is 2023-11-14T22:13:20.000Z", () => {
    const r = parseTimestamp(" 1700000000 ");
    expect(r.ok && timestampLines(r).slice(0, 3)).toEqual(["秒级：1700000000", "毫秒：1700000000000", "UTC：2023-11-14T22:13:20.000Z"]);
  });

  it("milliseconds and negative seconds", () => {
    expect(parseTimestamp("1700000000123")).toMatchObject({ ok: true, seconds: 1700000000, millis: 1700000000123 });
    const old = parseTimestamp("-1700000000");
    expect(old.ok && old.utc.slice(0, 4)).toBe("1916");
    expect(old.ok && old.seconds).toBe(-1700000000);
  });

  it.each([
    ["", "请先输入时间戳"],
    ["17e8", "时间戳必须是数字"],
    ["170000000", "请输入 10 位秒级或 13 位毫秒级时间戳"],
  ])("%j fails: %s", (text, error) => {
    expect(parseTimestamp(text)).toEqual({ ok: false, error });
  });

  it("a date alone is UTC midnight and a date-time without offset is local", () => {
    expect(parseDateText("2026-09-21")).toMatchObject({ ok: true, millis: Date.UTC(2026, 8, 21) });
    expect(parseDateText("2026-09-21T10:00:00")).toMatchObject({ ok: true, millis: new Date(2026, 8, 21, 10).getTime() });
    expect(parseDateText("2026-09-21T10:00:00Z")).toMatchObject({ ok: true, seconds: Date.UTC(2026, 8, 21, 10) / 1000 });
    expect(parseDateText(" ")).toEqual({ ok: false, error: "请先输入日期" });
    expect(parseDateText("next tuesday")).toEqual({ ok: false, error: "日期格式不正确" });
  });

  it("ticks in whole seconds", () => {
    expect(currentTimestampLine(1700000000999)).toBe("当前时间戳（秒）：1700000000");
  });
});

describe("world clock", () => {
  it.each([
    ["Asia/Shanghai", "08:00:00"],
    ["Asia/Tokyo", "09:00:00"],
    ["UTC", "00:00:00"],
    ["America/New_York", "19:00:00"],
  ])("midnight UTC on 2026-01-01 in %s is %s", (zone, text) => {
    expect(clockText(Date.UTC(2026, 0, 1), zone)).toBe(text);
  });
});

describe("timer", () => {
  it("counting down from 60 stops changing at 00:00", () => {
    let s = timerToggle(INITIAL_TIMER);
    for (let i = 0; i < 65; i++) s = timerTick(s);
    expect([formatTimer(s.seconds), s.running]).toEqual(["00:00", true]);
  });

  it("switching to count-up shows 00:00 and 3600 seconds show 60:00", () => {
    let s = timerSwitchMode(timerToggle(INITIAL_TIMER));
    expect([s.mode, formatTimer(s.seconds), s.running]).toEqual(["countup", "00:00", false]);
    s = timerToggle(s);
    for (let i = 0; i < 3600; i++) s = timerTick(s);
    expect(formatTimer(s.seconds)).toBe("60:00");
    expect(timerReset(s)).toEqual({ mode: "countup", seconds: 0, running: false });
  });

  it("a stopped timer does not tick; labels follow the state", () => {
    expect(timerTick(INITIAL_TIMER)).toBe(INITIAL_TIMER);
    expect(timerButtonLabels(timerToggle(INITIAL_TIMER))).toEqual({ toggle: "暂停", reset: "重置", mode: "换成计时" });
    expect(timerButtonLabels(timerSwitchMode(INITIAL_TIMER)).mode).toBe("换成倒计时");
  });
});

describeInTimeZones("tz-meeting", () => {
  const plan = (patch: Partial<Parameters<typeof meetingPlan>[0]> = {}) =>
    meetingPlan({ dateYmd: "2026-01-15", timeHm: "09:00", cityIds: ["beijing", "london", "newyork"], workStartHm: "09:00", workEndHm: "18:00", ...patch });

  it("the defaults in northern winter have no full slot but partial ones", () => {
    const r = plan();
    expect(r.ok).toBe(true);
    if (!r.ok) return;
    expect(r.fullSlots).toEqual([]);
    expect(r.cities.map((c) => [c.label, c.local, c.dayHint])).toEqual([
      ["北京", "2026-01-15 09:00", ""],
      ["伦敦", "2026-01-15 01:00", ""],
      ["纽约", "2026-01-14 20:00", "前一天"],
    ]);
    expect(r.copyText.split("\n")).toEqual([
      "会议建议（基准 2026-01-15 09:00 北京时间）",
      "北京：2026-01-15 09:00",
      "伦敦：2026-01-15 01:00",
      "纽约：2026-01-14 20:00（前一天）",
      "部分重合（≥ 2/3 城市）：",
      "  00:00–02:00（不在：北京）",
      "  17:00–18:00（不在：纽约）",
      "  22:00–00:00（不在：北京）",
    ]);
    expect(meetingSlotsView(r).partialHeader).toBe("无完全共同时段；以下为 ≥ 2/3 城市重合（共 10 段）");
  });

  it("Beijing alone is free for its whole working day", () => {
    const r = plan({ cityIds: ["beijing"] });
    expect(r.ok && mergeSlots(r.fullSlots).map((s) => `${s.start}–${s.end}`)).toEqual(["09:00–18:00"]);
    expect(r.ok && r.partialSlots).toEqual([]);
  });

  it("working hours from 22:00 to 06:00 wrap past midnight", () => {
    const r = plan({ cityIds: ["beijing"], workStartHm: "22:00", workEndHm: "6:00" });
    expect(r.ok && mergeSlots(r.fullSlots).map((s) => `${s.start}–${s.end}`)).toEqual(["00:00–06:00", "22:00–00:00"]);
  });

  it("09:00 in Beijing is 10:00 the same day in Tokyo", () => {
    const r = plan({ cityIds: ["beijing", "tokyo"] });
    expect(r.ok && r.cities.map((c) => [c.local, relativeDayText(c)])).toEqual([
      ["2026-01-15 09:00", "当天"],
      ["2026-01-15 10:00", "当天"],
    ]);
    expect(r.ok && meetingSlotsView(r).full).toContain("09:00–09:30、09:30–10:00");
  });

  it("follows daylight saving: in July New York is twelve hours behind Beijing", () => {
    const r = plan({ dateYmd: "2026-07-15", cityIds: ["beijing", "newyork"] });
    expect(r.ok && r.cities[1].local).toBe("2026-07-14 21:00");
  });

  it.each([
    [{ timeHm: "24:00" }, "请输入有效基准时间（HH:mm）"],
    [{ dateYmd: "2026-02-30" }, "请输入有效日期（YYYY-MM-DD）"],
    [{ workEndHm: "18:60" }, "请输入有效工作时段"],
    [{ workEndHm: "9:00" }, "工作时段起止不能相同"],
    [{ cityIds: ["atlantis"] }, "请至少选择一个城市"],
  ])("%j fails: %s", (patch, error) => {
    expect(plan(patch)).toEqual({ ok: false, error });
  });

  it("city pills toggle and day hints name the distance", () => {
    expect(toggleCity(["beijing", "london"], "london")).toEqual(["beijing"]);
    expect(toggleCity(["beijing"], "tokyo")).toEqual(["beijing", "tokyo"]);
    expect([dayHint(0), dayHint(1), dayHint(-1), dayHint(2), dayHint(-3)]).toEqual(["", "后一天", "前一天", "后 2 天", "前 3 天"]);
    expect([parseHm("9:05"), parseHm("09:5"), parseHm("23:59")]).toEqual([545, null, 1439]);
  });
});

describeInTimeZones("zoned instants", () => {
  it.each([
    [2026, 7, 1, 9, 0, "America/New_York", Date.UTC(2026, 6, 1, 13)],
    [2026, 1, 1, 9, 0, "America/New_York", Date.UTC(2026, 0, 1, 14)],
    [2026, 3, 8, 3, 0, "America/New_York", Date.UTC(2026, 2, 8, 7)],
    [2026, 10, 1, 0, 0, "Asia/Shanghai", Date.UTC(2026, 8, 30, 16)],
  ])("%d-%d-%d %d:%d in %s", (y, mo, d, h, mi, zone, want) => {
    expect(zonedInstant(y, mo, d, h, mi, zone)).toBe(want);
  });

  it("reads midnight as hour 0", () => {
    expect(wallClock(Date.UTC(2026, 0, 1), "UTC")).toEqual({ year: 2026, month: 1, day: 1, hour: 0, minute: 0, second: 0 });
  });
});

describeInTimeZones("ts-batch", () => {
  it("the default gives a seconds row and a milliseconds row", () => {
    const r = batchConvert("1700000000\n1700000000000", "ts2date");
    expect(r.rows.map((x) => [x.kind, x.utc, x.shanghai])).toEqual([
      ["秒", "2023-11-14 22:13:20", "2023-11-15 06:13:20"],
      ["毫秒", "2023-11-14 22:13:20", "2023-11-15 06:13:20"],
    ]);
    expect(r.tsv.split("\n")[0]).toBe("原始值\t类型\tUTC\t本地(Asia/Shanghai)\tISO 8601");
    expect(r.tsv.split("\n")[1]).toBe("1700000000\t秒\t2023-11-14 22:13:20\t2023-11-15 06:13:20\t2023-11-14T22:13:20.000Z");
  });

  it("a bad line stays in its row while the others convert", () => {
    const r = batchConvert(" abc\r\n\n1700000000\n12345", "ts2date");
    expect(r.rows.map((x) => [x.raw, x.kind, x.error])).toEqual([
      [" abc", "错误", "不是数字时间戳"],
      ["1700000000", "秒", ""],
      ["12345", "错误", "须为 10 位秒或 13 位毫秒"],
    ]);
    expect(r.errorCount).toBe(2);
    expect(r.tsv.split("\n")[1]).toBe(" abc\t错误\t\t\t不是数字时间戳");
  });

  it("dates with a space are read as local time", () => {
    const r = batchConvert("2023-11-15 06:13:20\n2023-11-15T06:13:20Z\nnot a date", "date2ts");
    const local = new Date(2023, 10, 15, 6, 13, 20).getTime();
    expect(r.rows.map((x) => [x.kind, x.millis])).toEqual([
      ["日期", local],
      ["日期", Date.UTC(2023, 10, 15, 6, 13, 20)],
      ["错误", null],
    ]);
    expect(r.tsv.split("\n")[0]).toBe("原始值\t类型\t秒\t毫秒\tUTC\t本地(Asia/Shanghai)\tISO 8601");
    expect(r.tsv.split("\n")[3]).toBe("not a date\t错误\t\t\t\t\t日期格式不正确");
  });

  it("no lines give no rows and no TSV", () => {
    expect(batchConvert(" \n\n", "ts2date")).toEqual({ rows: [], tsv: "", errorCount: 0 });
  });
});
