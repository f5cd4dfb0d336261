import { fireEvent, render, screen, within } from "@testing-library/react";
import AngleTool from "@/tools/units/AngleTool";
import CookingTool from "@/tools/units/CookingTool";
import DataSizeTool from "@/tools/units/DataSizeTool";
import PercentTool from "@/tools/units/PercentTool";
import RatioTool from "@/tools/units/RatioTool";
import UnitConvertTool from "@/tools/units/UnitConvertTool";
import { installFakeClipboard, removeFakeClipboard, type FakeClipboard } from "../fakeClipboard";
import { alerts, copyVia, press, resultLines, resultText, type } from "../screenHelpers";

let clipboard: FakeClipboard;
beforeEach(() => {
  clipboard = installFakeClipboard();
});
afterEach(removeFakeClipboard);

const pill = (group: string, name: string) => within(screen.getByRole("group", { name: group })).getByRole("button", { name });

describe("单位换算", () => {
  it("converts live, resets the units with the family and keeps the value", () => {
    render(<UnitConvertTool layout="embedded" />);
    expect(resultText()).toBe("3.280839895");
    expect(screen.getByLabelText("从")).toHaveValue("m");
    expect(screen.getByLabelText("到")).toHaveValue("ft");

    fireEvent.click(pill("类别", "温度"));
    expect(pill("类别", "温度")).toHaveAttribute("aria-pressed", "true");
    expect([screen.getByLabelText("从"), screen.getByLabelText("到")].map((s) => (s as HTMLSelectElement).value)).toEqual(["c", "f"]);
    expect(screen.getByLabelText("数值")).toHaveValue("1");
    type("数值", "-40");
    expect(resultText()).toBe("-40");
    fireEvent.change(screen.getByLabelText("从"), { target: { value: "k" } });
    fireEvent.change(screen.getByLabelText("到"), { target: { value: "c" } });
    type("数值", "0");
    expect(resultText()).toBe("-273.15");
    type("数值", "abc");
    expect(resultText()).toBe("—");
    expect(alerts()).toEqual([]);
  });

  it("shows the storage family's hint only for that family", () => {
    render(<UnitConvertTool layout="embedded" />);
    const hint = "KB/MB 为十进制（1000），KiB/MiB 为二进制（1024）";
    expect(screen.queryByText(hint)).toBeNull();
    fireEvent.click(pill("类别", "数据存储"));
    expect(screen.getByText(hint)).toBeInTheDocument();
    expect(resultText()).toBe("0.9536743164");
  });

  it("交换单位 swaps the units and carries the rounded result into the field", () => {
    render(<UnitConvertTool layout="embedded" />);
    press("交换单位");
    expect(screen.getByLabelText("数值")).toHaveValue("3.280839895");
    expect(screen.getByLabelText("从")).toHaveValue("ft");
    expect(screen.getByLabelText("到")).toHaveValue("m");
    expect(resultText()).toBe("1");
  });
});

describe("百分比计算", () => {
  it("answers only when 计算 is pressed, with the labels of the chosen mode", () => {
    render(<PercentTool layout="embedded" />);
    expect(screen.queryByRole("status")).toBeNull();
    press("计算");
    expect(resultText()).toBe("25 是 100 的百分比：25%");

    fireEvent.click(pill("问题", "涨跌幅"));
    expect(screen.queryByRole("status")).toBeNull();
    expect(screen.getByLabelText("原值")).toHaveValue("25");
    type("原值", "0");
    press("计算");
    expect(alerts()).toEqual(["原值不能为 0"]);

    fireEvent.click(pill("问题", "B 是多少的 A%"));
    expect(alerts()).toEqual([]);
    type("百分比", "20");
    type("结果", "50");
    press("计算");
    expect(resultText()).toBe("50 是多少的 20%：250");
  });
});

describe("数据存储换算", () => {
  const row = (list: string, unit: string) =>
    within(screen.getByRole("region", { name: list })).getByText(new RegExp(` ${unit}$`)).textContent;

  it("lists the size in every unit and copies one row's number", async () => {
    render(<DataSizeTool layout="embedded" />);
    expect(screen.getByText("当前输入口径：二进制 (IEC·1024)")).toBeInTheDocument();
    expect(row("十进制 (SI)", "GB")).toBe("1.07374 GB");
    expect(row("十进制 (SI)", "MB")).toBe("1073.74 MB");
    expect(row("二进制 (IEC)", "GiB")).toBe("1 GiB");
    expect(row("比特", "Gbit")).toBe("8.58993 Gbit");
    expect(await copyVia(clipboard, "复制 GB")).toBe("1.07374");
  });

  it("switching the base picks its default unit and clears the copy note", async () => {
    render(<DataSizeTool layout="embedded" />);
    await copyVia(clipboard, "复制 MiB");
    fireEvent.click(pill("口径", "十进制 (SI)"));
    expect(screen.queryByText("已复制")).toBeNull();
    expect(screen.getByLabelText("单位")).toHaveValue("GB");
    expect(screen.getByText("当前输入口径：十进制 (SI·1000)")).toBeInTheDocument();
    expect(row("二进制 (IEC)", "MiB")).toBe("953.674 MiB");
  });

  it("warns about huge sizes but still lists them; refuses negative ones", () => {
    render(<DataSizeTool layout="embedded" />);
    fireEvent.change(screen.getByLabelText("单位"), { target: { value: "PiB" } });
    type("数值", "2000");
    expect(alerts()).toEqual(["数值过大，结果可能不精确"]);
    expect(row("十进制 (SI)", "B")).toBe("2.25180e+18 B");
    type("数值", "-1");
    expect(alerts()).toEqual(["数值不能为负数"]);
    expect(screen.queryByRole("region", { name: "比特" })).toBeNull();
  });
});

describe("比例分配", () => {
  it("splits to the cent, checks the sum and copies one line per share", async () => {
    render(<RatioTool layout="embedded" />);
    expect(resultLines()).toEqual(["化简比例：3:2:1 · 合计校验通过", "份1（3）：500.00", "份2（2）：333.33", "份3（1）：166.67", "合计：1000.00 / 1000.00"]);
    type("比例（如 3:2:1，或每行「名称 权重」）", "甲 2\n乙 1");
    type("总额", "100");
    expect(resultLines()).toEqual(["化简比例：2:1 · 合计校验通过", "甲（2）：66.67", "乙（1）：33.33", "合计：100.00 / 100.00"]);
    expect(await copyVia(clipboard, "复制结果")).toBe("甲：66.67\n乙：33.33");
  });

  it("shows the parse error in place of the result", () => {
    render(<RatioTool layout="embedded" />);
    type("比例（如 3:2:1，或每行「名称 权重」）", "a:b");
    expect(alerts()).toEqual(["第 1 行格式无效，请用「名称 权重」或「3:2:1」"]);
    expect(screen.queryByRole("button", { name: "复制结果" })).toBeNull();
  });
});

describe("角度弧度换算", () => {
  it("shows three lines, copies them, shows nothing for a blank value and resets with 示例", async () => {
    render(<AngleTool layout="embedded" />);
    expect(resultLines()).toEqual(["180.000000 °", "3.141593 rad", "200.000000 grad"]);
    expect(await copyVia(clipboard, "复制结果")).toBe("180.000000 °\n3.141593 rad\n200.000000 grad");

    fireEvent.change(screen.getByLabelText("单位"), { target: { value: "rad" } });
    type("数值", " ");
    expect(screen.queryByRole("status", { name: "结果" })).toBeNull();
    expect(alerts()).toEqual([]);
    type("数值", "x");
    expect(alerts()).toEqual(["请输入有效数字"]);

    press("示例");
    expect(screen.getByLabelText("数值")).toHaveValue("180");
    expect(screen.getByLabelText("单位")).toHaveValue("deg");
    expect(screen.queryByText("已复制")).toBeNull();
    expect(screen.getByText("常用值")).toBeInTheDocument();
    expect(within(screen.getByRole("table")).getByRole("row", { name: "90° 1.570796" })).toBeInTheDocument();
  });
});

describe("烹饪单位换算", () => {
  it("converts within the unit's kind, copies the lines and refuses negative values", async () => {
    render(<CookingTool layout="embedded" />);
    expect(resultLines()).toEqual(["杯 (cup)：2", "汤匙 (tbsp)：32", "茶匙 (tsp)：96", "毫升 (ml)：480", "液量盎司 (fl oz)：16.230747"]);
    fireEvent.change(screen.getByLabelText("单位"), { target: { value: "lb" } });
    type("数值", "1");
    expect(resultLines()).toEqual(["克 (g)：453.592", "盎司 (oz)：16", "磅 (lb)：1"]);
    expect(await copyVia(clipboard, "复制结果")).toBe("克 (g)：453.592\n盎司 (oz)：16\n磅 (lb)：1");
    type("数值", "-1");
    expect(alerts()).toEqual(["数值不能为负"]);
    press("示例");
    expect(screen.queryByText("已复制")).toBeNull();
    expect(resultLines()[3]).toBe("毫升 (ml)：480");
  });
});
