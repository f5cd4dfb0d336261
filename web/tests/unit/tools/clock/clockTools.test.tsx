import { act, fireEvent, screen, within } from "@testing-library/react";
import TimerTool from "@/tools/clock/TimerTool";
import TimestampTool from "@/tools/clock/TimestampTool";
import TsBatchTool from "@/tools/clock/TsBatchTool";
import TzMeetingTool from "@/tools/clock/TzMeetingTool";
import WorldClockTool from "@/tools/clock/WorldClockTool";
import { describeInTimeZones } from "../../support/timeZones";
import { click, renderTool, shown, tableRows, type, useFakeClipboard, useFakeClock } from "../screenTesting";

const clipboard = useFakeClipboard();

const seconds = (n: number) => act(() => vi.advanceTimersByTime(n * 1000));

describe("时间戳转换", () => {
  describe("the current timestamp", () => {
    useFakeClock("2026-01-01T00:00:00Z");
    it("ticks every second while open and stops when left", () => {
      const { unmount } = renderTool(TimestampTool);
      expect(screen.getByText("当前时间戳（秒）：1767225600")).toBeInTheDocument();
      seconds(2);
      expect(screen.getByText("当前时间戳（秒）：1767225602")).toBeInTheDocument();
      unmount();
      expect(vi.getTimerCount()).toBe(0);
    });
  });

  it("converts the prefill to a date and copies the four lines", async () => {
    renderTool(TimestampTool, "1700000000");
    expect(screen.getByRole("button", { name: "复制" })).toBeDisabled();
    click("时间戳转日期");
    const lines = shown("结果").split("\n");
    expect(lines.slice(0, 3)).toEqual(["秒级：1700000000", "毫秒：1700000000000", "UTC：2023-11-14T22:13:20.000Z"]);
    expect(lines[3]).toMatch(/^本地：2023/);
    click("复制");
    expect(await screen.findByText("已复制")).toBeInTheDocument();
    expect(clipboard.current.written).toEqual([lines.join("\n")]);
  });

  it.each([
    ["时间戳转日期", "170000000", "请输入 10 位秒级或 13 位毫秒级时间戳"],
    ["时间戳转日期", "17e8", "时间戳必须是数字"],
    ["时间戳转日期", " ", "请先输入时间戳"],
    ["日期转时间戳", "明天", "日期格式不正确"],
    ["日期转时间戳", "", "请先输入日期"],
  ])("%s of %j says %s and clears the result", (button, input, error) => {
    renderTool(TimestampTool, "1700000000");
    click("时间戳转日期");
    type("时间戳或日期", input);
    click(button);
    expect(screen.getByRole("alert")).toHaveTextContent(error);
    expect(shown("结果")).toBe("");
    expect(screen.getByRole("button", { name: "复制" })).toBeDisabled();
  });

  it("reads a date with an offset back to its timestamp; a negative one is a date before 1970", () => {
    renderTool(TimestampTool);
    type("时间戳或日期", "2026-09-21T10:00:00Z");
    click("日期转时间戳");
    expect(shown("结果")).toContain("秒级：1789984800");
    type("时间戳或日期", "-1700000000");
    click("时间戳转日期");
    expect(shown("结果")).toContain("UTC：1916-02-18");
  });
});

describe("世界时钟", () => {
  useFakeClock("2026-01-15T12:00:00Z");
  it("shows the six places and advances with the clock", () => {
    renderTool(WorldClockTool);
    const places = ["上海", "东京", "伦敦", "纽约", "洛杉矶", "UTC"];
    expect(places.map(shown)).toEqual(["20:00:00", "21:00:00", "12:00:00", "07:00:00", "04:00:00", "12:00:00"]);
    seconds(1);
    expect(shown("上海")).toBe("20:00:01");
  });
});

describe("倒计时 / 计时器", () => {
  useFakeClock("2026-01-15T12:00:00Z");
  it("counts down from a minute, pauses, stops at 00:00 and resets", () => {
    renderTool(TimerTool);
    expect(shown("计时")).toBe("01:00");
    click("开始");
    seconds(3);
    expect(shown("计时")).toBe("00:57");
    click("暂停");
    seconds(5);
    expect(shown("计时")).toBe("00:57");
    click("开始");
    seconds(70);
    expect(shown("计时")).toBe("00:00");
    click("重置");
    expect(shown("计时")).toBe("01:00");
    expect(screen.getByRole("button", { name: "开始" })).toBeInTheDocument();
  });

  it("switches to counting up from 00:00 and back", () => {
    renderTool(TimerTool);
    click("开始");
    click("换成计时");
    expect(shown("计时")).toBe("00:00");
    seconds(2);
    expect(shown("计时")).toBe("00:00");
    click("开始");
    seconds(65);
    expect(shown("计时")).toBe("01:05");
    click("换成倒计时");
    expect(shown("计时")).toBe("01:00");
    expect(vi.getTimerCount()).toBe(0);
  });
});

describe("跨时区会议", () => {
  const pick = (city: string) => fireEvent.click(within(screen.getByRole("group", { name: "城市（多选）" })).getByRole("button", { name: city }));

  it("in northern winter the default cities share no full slot; partial ones are listed", async () => {
    renderTool(TzMeetingTool);
    type("基准日期", "2026-01-15");
    expect(tableRows("各城市时间")).toEqual([
      ["北京", "2026-01-15 09:00", "当天"],
      ["伦敦", "2026-01-15 01:00", "当天"],
      ["纽约", "2026-01-14 20:00", "前一天"],
    ]);
    expect(screen.getByText("无完全共同时段；以下为 ≥ 2/3 城市重合（共 10 段）")).toBeInTheDocument();
    const partial = within(screen.getByRole("list", { name: "部分重合" })).getAllByRole("listitem").map((item) => item.textContent);
    expect(partial[0]).toBe("00:00–00:30 · 不在：北京");
    expect(partial).toContain("17:30–18:00 · 不在：纽约");
    click("复制会议时间");
    await screen.findByText("已复制");
    expect(clipboard.current.written[0].split("\n").slice(0, 5)).toEqual([
      "会议建议（基准 2026-01-15 09:00 北京时间）",
      "北京：2026-01-15 09:00",
      "伦敦：2026-01-15 01:00",
      "纽约：2026-01-14 20:00（前一天）",
      "部分重合（≥ 2/3 城市）：",
    ]);
  });

  it("Beijing alone works 09:00 to 18:00; Tokyo is an hour ahead on the same day", async () => {
    renderTool(TzMeetingTool);
    type("基准日期", "2026-01-15");
    pick("伦敦");
    pick("纽约");
    expect(screen.getByText("共同工作空档（全部城市）")).toBeInTheDocument();
    expect(screen.getByText(/^09:00–09:30、09:30–10:00、/)).toHaveTextContent(/17:30–18:00$/);
    click("复制会议时间");
    await screen.findByText("已复制");
    expect(clipboard.current.written[0].split("\n").slice(-2)).toEqual(["共同工作空档（全部城市）：", "  09:00–18:00"]);

    pick("东京");
    expect(tableRows("各城市时间")[1]).toEqual(["东京", "2026-01-15 10:00", "当天"]);
  });

  it.each([
    ["no city", () => ["北京", "伦敦", "纽约"].forEach(pick), "请至少选择一个城市"],
    ["equal working hours", () => type("工作结束", "09:00"), "工作时段起止不能相同"],
    ["a cleared base time", () => type("基准时间（北京）", ""), "请输入有效基准时间（HH:mm）"],
    ["a cleared date", () => type("基准日期", ""), "请输入有效日期（YYYY-MM-DD）"],
  ])("%s gives its sentence in place of the plan", (_name, change, error) => {
    renderTool(TzMeetingTool);
    change();
    expect(screen.getByRole("alert")).toHaveTextContent(error);
    expect(screen.queryByRole("table")).toBeNull();
    expect(screen.queryByRole("button", { name: "复制会议时间" })).toBeNull();
  });
});

describeInTimeZones("批量时间戳", () => {
  it("converts the default lines, keeps a bad line in its row and copies the TSV", async () => {
    renderTool(TsBatchTool);
    expect(tableRows("转换结果")).toEqual([
      ["1700000000", "秒", "2023-11-14 22:13:20", "2023-11-15 06:13:20", "2023-11-14T22:13:20.000Z"],
      ["1700000000000", "毫秒", "2023-11-14 22:13:20", "2023-11-15 06:13:20", "2023-11-14T22:13:20.000Z"],
    ]);
    type("每行一个", "abc\n1700000000");
    const rows = within(screen.getByRole("table", { name: "转换结果" })).getAllByRole("row");
    expect(rows[1]).toHaveClass("text-vantu-error");
    expect(tableRows("转换结果")[0]).toEqual(["abc", "不是数字时间戳", "", "", ""]);
    expect(tableRows("转换结果")[1][1]).toBe("秒");
    click("复制 TSV");
    await screen.findByText("已复制");
    expect(clipboard.current.written[0].split("\n")).toEqual([
      "原始值\t类型\tUTC\t本地(Asia/Shanghai)\tISO 8601",
      "abc\t错误\t\t\t不是数字时间戳",
      "1700000000\t秒\t2023-11-14 22:13:20\t2023-11-15 06:13:20\t2023-11-14T22:13:20.000Z",
    ]);
  });

  it("reads a date line as local time in 日期 → 时间戳 mode, and asks for lines when empty", () => {
    renderTool(TsBatchTool);
    click("日期 → 时间戳");
    click("示例");
    expect(screen.getByRole("columnheader", { name: "毫秒" })).toBeInTheDocument();
    const local = new Date(2023, 10, 15, 6, 13, 20).getTime();
    expect(tableRows("转换结果")[0].slice(0, 4)).toEqual(["2023-11-15 06:13:20", "日期", String(local / 1000), String(local)]);
    click("清空");
    expect(screen.getByText("输入多行后自动转换")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "复制 TSV" })).toBeDisabled();
  });
});
