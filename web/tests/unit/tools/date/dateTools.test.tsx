import { act, fireEvent, screen, within } from "@testing-library/react";
import AgeTool from "@/tools/date/AgeTool";
import DateCalcTool from "@/tools/date/DateCalcTool";
import DateMathTool from "@/tools/date/DateMathTool";
import DateTimezoneTool from "@/tools/date/DateTimezoneTool";
import LunarTool from "@/tools/date/LunarTool";
import WeekQuarterTool from "@/tools/date/WeekQuarterTool";
import WorkdayTool from "@/tools/date/WorkdayTool";
import { describeInTimeZones } from "../../support/timeZones";
import { click, renderTool, shown, type, useFakeClipboard, useFakeClock } from "../screenTesting";

const clipboard = useFakeClipboard();

describeInTimeZones("日期差 / 时区", (zone) => {
  useFakeClock("2026-09-29T18:30:00Z");

  it("starts both fields at today's UTC date, or the start at a prefill that parses", () => {
    renderTool(DateTimezoneTool, "2026-09-01 08:00");
    expect(screen.getByLabelText("起点")).toHaveValue("2026-09-01 08:00");
    expect(screen.getByLabelText("终点")).toHaveValue("2026-09-29");
    click("重置");
    expect(screen.getByLabelText("起点")).toHaveValue("2026-09-29");
    click("计算差");
    expect(shown("日期差结果")).toBe("同一时刻");
  });

  it("gives the difference on 计算差, the invalid-date sentence, and 重置 clears the result", () => {
    renderTool(DateTimezoneTool);
    type("起点", "2026-09-29");
    type("终点", "2026-09-30T12:00:00+08:00");
    click("计算差");
    expect(shown("日期差结果")).toBe("相差 1 天 4 小时 0 分钟（终点在起点之后）");
    type("终点", "2026-09-28");
    click("计算差");
    expect(shown("日期差结果")).toBe("相差 1 天 0 小时 0 分钟（终点在起点之前）");
    type("终点", "不是日期");
    click("计算差");
    expect(screen.getByRole("alert")).toHaveTextContent("请输入有效日期（如 2026-09-29）");
    click("重置");
    expect(screen.queryByRole("alert")).toBeNull();
    expect(screen.queryByLabelText("日期差结果")).toBeNull();
  });

  if (zone === "Asia/Shanghai") {
    it("reads a date-time without an offset as local time", () => {
      renderTool(DateTimezoneTool);
      type("起点", "2026-09-29");
      type("终点", "2026-09-30 12:00");
      click("计算差");
      expect(shown("日期差结果")).toBe("相差 1 天 4 小时 0 分钟（终点在起点之后）");
    });
  }

  it("shows the chosen zone's clock and four others, ticking", () => {
    renderTool(DateTimezoneTool);
    expect(shown("当前时刻")).toMatch(/^2026\/09\/30 .*02:30:00$/);
    const others = () => within(screen.getByRole("region", { name: "当前时刻 · 时区" })).getAllByRole("listitem").map((li) => li.firstChild?.textContent);
    expect(others()).toEqual(["Asia/Tokyo", "Asia/Singapore", "Asia/Hong_Kong", "UTC"]);
    fireEvent.change(screen.getByLabelText("时区"), { target: { value: "UTC" } });
    expect(shown("当前时刻")).toMatch(/^2026\/09\/29 .*18:30:00$/);
    expect(others()).toEqual(["Asia/Shanghai", "Asia/Tokyo", "Asia/Singapore", "Asia/Hong_Kong"]);
    act(() => vi.advanceTimersByTime(1000));
    expect(shown("当前时刻")).toContain("18:30:01");
  });
});

describeInTimeZones("日期计算, 日期加减, 周数 / 季度", () => {
  it.each([
    ["2026-01-01", "2026-10-16", "相差 288 天（约 41.1 周）"],
    ["2026-10-16", "2026-01-01", "相差 -288 天（约 -41.1 周）"],
    ["2026-10-16", "", "日期不对"],
  ])("日期计算 %s → %s", (first, second, line) => {
    renderTool(DateCalcTool);
    type("开始日期", first);
    type("结束日期", second);
    expect(shown("结果")).toBe(line);
  });

  it.each([
    ["7", "2026-10-23"],
    ["-16", "2026-09-30"],
    ["0", "2026-10-16"],
    ["", "2026-10-16"],
  ])("日期加减 2026-10-16 with %j", (days, result) => {
    renderTool(DateMathTool);
    expect(screen.getByLabelText("日期")).toHaveValue("2026-10-16");
    type("加减天数", days);
    expect(shown("结果")).toBe(result);
  });

  it("日期加减 across the change to winter time and with no date", () => {
    renderTool(DateMathTool);
    type("日期", "2026-10-31");
    type("加减天数", "2");
    expect(shown("结果")).toBe("2026-11-02");
    type("日期", "");
    expect(shown("结果")).toBe("日期不对");
  });

  it.each([
    ["2026-10-16", "2026 年第 42 周，第 4 季度"],
    ["2027-01-01", "2027 年第 53 周，第 1 季度"],
    ["", "日期不对"],
  ])("周数 / 季度 of %j", (date, line) => {
    renderTool(WeekQuarterTool);
    type("日期", date);
    expect(shown("结果")).toBe(line);
  });
});

describeInTimeZones("工作日计算", () => {
  useFakeClock("2026-10-01T04:00:00Z");

  it("today (National Day) is a statutory holiday; the copy word is in the primary colour", async () => {
    renderTool(WorkdayTool);
    expect(screen.getByLabelText("日期")).toHaveValue("2026-10-01");
    const result = screen.getByRole("group", { name: "结果" });
    expect(result).toHaveTextContent("非工作日 · 法定假日");
    expect(result).toHaveTextContent("关联：国庆节");
    click("复制结果");
    const word = await screen.findByText("已复制");
    expect(word.className).toContain("vantu-primary");
    expect(clipboard.current.written).toEqual(["2026-10-01 · 非工作日 · 法定假日 · 关联 国庆节"]);
  });

  it("a make-up Saturday counts as a workday only while the checkbox is on", () => {
    renderTool(WorkdayTool);
    type("日期", "2026-10-10");
    expect(screen.getByRole("group", { name: "结果" })).toHaveTextContent("是工作日 · 调休上班");
    fireEvent.click(screen.getByLabelText("调休上班日计入工作日"));
    expect(screen.getByRole("group", { name: "结果" })).toHaveTextContent("非工作日 · 调休上班");
  });

  it("falls back to Monday to Friday with the note for a year without a schedule; refuses no date", () => {
    renderTool(WorkdayTool);
    type("日期", "2030-01-07");
    const result = screen.getByRole("group", { name: "结果" });
    expect(result).toHaveTextContent("是工作日 · 工作日");
    expect(within(result).getByText("该年放假安排未收录，暂按周一至周五计算")).toHaveClass("text-vantu-error");
    type("日期", "");
    expect(screen.getByRole("alert")).toHaveTextContent("请输入有效日期（YYYY-MM-DD）");
    expect(screen.getByRole("button", { name: "复制结果" })).toBeDisabled();
  });

  it("counts the default range with and without make-up days and lists both kinds of days", async () => {
    renderTool(WorkdayTool);
    click("区间统计");
    expect(shown("结果")).toBe("工作日 3 天 · 休息日 8 天");
    const holidays = within(screen.getByRole("list", { name: "法定假日" })).getAllByRole("listitem");
    expect(holidays[0]).toHaveTextContent("2026-10-01 国庆节");
    expect(within(screen.getByRole("list", { name: "调休上班" })).getAllByRole("listitem").map((li) => li.textContent)).toEqual([
      "2026-10-10（国庆节）",
    ]);
    click("复制结果");
    await screen.findByText("已复制");
    const copied = clipboard.current.written[0].split("\n");
    expect(copied.slice(0, 3)).toEqual(["2026-10-01 → 2026-10-11", "工作日 3", "休息日 8"]);
    expect(copied[4]).toBe("调休：2026-10-10");

    fireEvent.click(screen.getByLabelText("调休上班日计入工作日"));
    expect(shown("结果")).toBe("工作日 2 天 · 休息日 9 天");
    type("结束", "2026-09-30");
    expect(screen.getByRole("alert")).toHaveTextContent("起始日期不能晚于结束日期");
  });
});

describeInTimeZones("年龄计算", () => {
  useFakeClock("2026-10-26T04:00:00Z");

  it("born on 29 February: the birthday falls on 28 February in common years", () => {
    renderTool(AgeTool);
    type("出生日期", "2000-02-29");
    type("基准日", "2025-02-28");
    expect(shown("结果").split("\n")).toEqual(["周岁：25", "虚岁：26", "已过天数：9131", "下次生日：2026-02-28（星期六），还有 365 天"]);
    type("基准日", "2026-02-28");
    expect(shown("结果")).toContain("周岁：26");
    expect(shown("结果")).toContain("下次生日：2027-02-28");
  });

  it("the sample, today's base date and a base before the birth", () => {
    renderTool(AgeTool);
    expect(screen.getByLabelText("基准日")).toHaveValue("2026-10-26");
    type("基准日", "1999-01-01");
    expect(screen.getByRole("alert")).toHaveTextContent("基准日早于出生日，尚未出生");
    click("基准设为今天");
    expect(screen.getByLabelText("基准日")).toHaveValue("2026-10-26");
    click("示例");
    expect(screen.getByLabelText("出生日期")).toHaveValue("1990-05-20");
    expect(shown("结果")).toContain("周岁：36");
    type("出生日期", "");
    expect(screen.getByRole("alert")).toHaveTextContent("出生日期无效");
  });
});

describe("农历公历转换", () => {
  it("converts the default Gregorian date and copies the summary", async () => {
    renderTool(LunarTool);
    expect(shown("结果").split("\n")).toEqual(["农历：2024年正月初一", "生肖 / 干支：龙 / 甲辰", "星期：星期六"]);
    click("复制结果");
    await screen.findByText("已复制");
    expect(clipboard.current.written).toEqual(["公历 2024-02-10（星期六）\n农历 2024年正月初一\n甲辰龙年"]);
    type("公历日期", "2023-03-22");
    expect(shown("结果")).toContain("农历：2023年闰二月初一（闰月）");
    type("公历日期", "1899-12-31");
    expect(screen.getByRole("alert")).toHaveTextContent("日期需在 1900–2100 范围内");
    expect(screen.getByRole("button", { name: "复制结果" })).toBeDisabled();
  });

  it("converts lunar dates back and refuses ones that do not exist", () => {
    renderTool(LunarTool);
    click("农历 → 公历");
    expect(shown("结果")).toBe("公历：2024-02-10");
    type("年", "2023");
    type("月", "2");
    fireEvent.click(screen.getByLabelText("闰月"));
    expect(shown("结果")).toBe("公历：2023-03-22");
    type("年", "2024");
    expect(screen.getByRole("alert")).toHaveTextContent("该农历日期不存在");
    type("日", "1.5");
    expect(screen.getByRole("alert")).toHaveTextContent("请输入有效的农历年月日");
  });

  it("示例 restores the inputs and clears the copy word", async () => {
    renderTool(LunarTool);
    click("复制结果");
    await screen.findByText("已复制");
    type("公历日期", "2025-01-29");
    click("示例");
    expect(screen.getByLabelText("公历日期")).toHaveValue("2024-02-10");
    expect(screen.queryByText("已复制")).toBeNull();
  });
});
