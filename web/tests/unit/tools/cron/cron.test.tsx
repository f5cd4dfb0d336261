// The cron tools' screens, with the clock set to Wednesday 7 January 2026, 10:00 local time.
import { fireEvent, render, screen, within } from "@testing-library/react";
import CronBuilderTool from "@/tools/cron/CronBuilderTool";
import CronTool from "@/tools/cron/CronTool";
import { clickAndSettle, type, useFakeClipboard, useFakeClock } from "../screenTesting";

useFakeClock("2026-01-07T10:00:00");
const fake = useFakeClipboard();

describe("cron", () => {
  const lines = () => Array.from(screen.getByLabelText("解释").querySelectorAll("p"), (p) => p.textContent);

  it("explains the default field by field with its next run", () => {
    render(<CronTool layout="embedded" />);
    expect(screen.getByRole("textbox", { name: "Cron 表达式" })).toHaveValue("0 9 * * 1");
    expect(lines()).toEqual(["下次执行 2026-01-12 09:00:00（本地时间）", "分：0", "时：9", "日：每一天", "月：每一月", "周：周一"]);
  });

  it.each([
    ["0 0 31 2 *", "下次执行 一年内没有（本地时间）"],
    ["30 * * * * *", "下次执行 2026-01-07 10:01:30（本地时间）"],
    ["0 0 13 * 5", "下次执行 2026-01-09 00:00:00（本地时间）"],
  ])("%s: %s", (expression, next) => {
    render(<CronTool layout="embedded" />);
    type("Cron 表达式", expression);
    expect(lines()[0]).toBe(next);
    expect(lines()).toHaveLength(6);
  });

  it("asks for five fields otherwise", () => {
    render(<CronTool layout="embedded" />);
    type("Cron 表达式", "0 9 * *");
    expect(screen.getByText("写成 5 段：分 时 日 月 周")).toBeInTheDocument();
    expect(screen.queryByLabelText("解释")).toBeNull();
  });
});

describe("cron-builder", () => {
  const runs = () => within(screen.getByRole("list", { name: "接下来的执行时间" })).getAllByRole("listitem").map((li) => li.textContent);
  const expression = () => screen.getByRole("status", { name: "Cron 表达式" }).textContent;

  it("starts on workdays at 09:00 with the next five runs", () => {
    render(<CronBuilderTool layout="embedded" />);
    expect(screen.getByRole("button", { name: "工作日 09:00" })).toHaveAttribute("aria-pressed", "true");
    expect(expression()).toBe("0 9 * * 1-5");
    expect(screen.getByText("09:00 · 周一至周五")).toBeInTheDocument();
    expect(runs()).toEqual([
      "2026-01-08 09:00:00",
      "2026-01-09 09:00:00",
      "2026-01-12 09:00:00",
      "2026-01-13 09:00:00",
      "2026-01-14 09:00:00",
    ]);
  });

  it("fills the boxes from a preset, turns custom on an edit and shows the first invalid field", () => {
    render(<CronBuilderTool layout="embedded" />);
    fireEvent.click(screen.getByRole("button", { name: "每 15 分钟" }));
    expect(screen.getByLabelText("分钟")).toHaveValue("*/15");
    expect(screen.getByText("每 15 分钟", { selector: "p" })).toBeInTheDocument();
    expect(runs()[0]).toBe("2026-01-07 10:15:00");

    fireEvent.change(screen.getByLabelText("分钟"), { target: { value: "60" } });
    fireEvent.change(screen.getByLabelText("星期"), { target: { value: "5-1" } });
    expect(screen.getByRole("button", { name: "自定义" })).toHaveAttribute("aria-pressed", "true");
    expect(screen.getByRole("alert")).toHaveTextContent("分钟须在 0–59（当前 60）");
    expect(screen.queryByRole("list")).toBeNull();
    fireEvent.change(screen.getByLabelText("分钟"), { target: { value: " 5 " } });
    expect(screen.getByRole("alert")).toHaveTextContent("星期区间须在 0–7");
    fireEvent.click(screen.getByRole("button", { name: "自定义" }));
    expect(screen.getByLabelText("分钟")).toHaveValue(" 5 ");
  });

  it("copies the expression of the trimmed fields", async () => {
    render(<CronBuilderTool layout="embedded" />);
    fireEvent.click(screen.getByRole("button", { name: "每天 09:00" }));
    fireEvent.change(screen.getByLabelText("小时"), { target: { value: " 18 " } });
    expect(screen.getByText("18:00 · 每天")).toBeInTheDocument();
    await clickAndSettle("复制表达式");
    expect(fake.current.written).toEqual(["0 18 * * *"]);
    expect(screen.getByText("已复制")).toBeInTheDocument();
  });
});
