import { fireEvent, render, screen, within } from "@testing-library/react";
import CalculatorTool from "@/tools/calculator/CalculatorTool";
import FractionTool from "@/tools/calculator/FractionTool";
import GcdLcmTool from "@/tools/calculator/GcdLcmTool";
import OhmTool from "@/tools/calculator/OhmTool";
import ScientificTool from "@/tools/calculator/ScientificTool";
import StatBasicTool from "@/tools/calculator/StatBasicTool";
import { installFakeClipboard, removeFakeClipboard, type FakeClipboard } from "../fakeClipboard";
import { alerts, copyVia, press, resultLines, resultText, type } from "../screenHelpers";

let clipboard: FakeClipboard;
beforeEach(() => {
  clipboard = installFakeClipboard();
});
afterEach(removeFakeClipboard);

const pill = (group: string, name: string) => within(screen.getByRole("group", { name: group })).getByRole("button", { name });
const display = () => screen.getByRole("status", { name: "显示" }).textContent;

describe("普通计算器 keypad", () => {
  const keys = (sequence: string[]) => sequence.forEach((key) => press(key));

  it.each([
    [["1", "÷", "3", "="], "0.3333333333"],
    [["0", ".", "1", "+", "0", ".", "2", "="], "0.3"],
    [["2", "+", "3", "×", "4", "="], "20"],
    [["9", "+", "×", "2", "="], "18"],
    [["5", "÷", "0", "="], "不能除以 0"],
    [["5", "÷", "0", "=", "7"], "7"],
    [["1", "2", "⌫", "⌫"], "0"],
    [["7", "+", "C"], "0"],
  ])("%j shows %s", (sequence, shown) => {
    render(<CalculatorTool layout="embedded" />);
    keys(sequence);
    expect(display()).toBe(shown);
  });

  it("draws four columns with = filled and 0 and . two columns wide", () => {
    render(<CalculatorTool layout="embedded" />);
    expect(screen.getAllByRole("button").map((b) => b.textContent)).toEqual(
      ["C", "⌫", "÷", "×", "7", "8", "9", "−", "4", "5", "6", "+", "1", "2", "3", "=", "0", "."],
    );
    expect(screen.getByRole("button", { name: "=" })).toHaveClass("vantu-btn-primary");
    expect(screen.getByRole("button", { name: "0" })).toHaveClass("col-span-2");
    expect(screen.getByText("键盘数字和 +-*/，回车等于，退格删除，Esc 清空")).toBeInTheDocument();
  });
});

describe("普通计算器 keyboard", () => {
  /** Sends one key-down to the focused element (the page body by default); answers whether it was left alone. */
  const key = (name: string, init: KeyboardEventInit = {}, target: Element = document.activeElement ?? document.body) =>
    fireEvent.keyDown(target, { key: name, ...init });

  it("takes digits, operators, Enter, Backspace and Escape from the whole window", () => {
    render(<CalculatorTool layout="embedded" />);
    for (const k of ["1", "2", "+", "3", "x", "4"]) key(k);
    expect(display()).toBe("4");
    key("Enter");
    expect(display()).toBe("60");
    for (const k of ["8", "/", "5", "-", "1", "="]) key(k);
    expect(display()).toBe("0.6");
    for (const k of ["9", "9", "Backspace"]) key(k);
    expect(display()).toBe("9");
    key("*");
    key("X");
    key("3");
    key("=");
    expect(display()).toBe("27");
    key("Escape");
    expect(display()).toBe("0");
    key(".");
    key("5");
    expect(display()).toBe("0.5");
  });

  it("suppresses the default action of its keys only and leaves modified keys alone", () => {
    render(<CalculatorTool layout="embedded" />);
    expect(key("7")).toBe(false);
    expect(key("Enter")).toBe(false);
    expect(key("a")).toBe(true);
    expect(key("Tab")).toBe(true);
    expect(key("x", { ctrlKey: true })).toBe(true);
    expect(key("1", { metaKey: true })).toBe(true);
    expect(display()).toBe("7");
  });

  it("leaves keys typed into a text field to the field", () => {
    render(
      <>
        <input aria-label="别处" />
        <textarea aria-label="备注" />
        <CalculatorTool layout="embedded" />
      </>,
    );
    expect(key("5", {}, screen.getByLabelText("别处"))).toBe(true);
    expect(key("Backspace", {}, screen.getByLabelText("备注"))).toBe(true);
    expect(display()).toBe("0");
    // A focused keypad button is not a text field: Enter computes instead of pressing the button again.
    press("6");
    const six = screen.getByRole("button", { name: "6" });
    six.focus();
    expect(key("Enter", {}, six)).toBe(false);
    expect(display()).toBe("6");
  });

  it("stops listening once the tool is left", () => {
    const { unmount } = render(<CalculatorTool layout="embedded" />);
    unmount();
    expect(key("5")).toBe(true);
  });
});

describe("分数计算", () => {
  const frac = (which: "第一个分数" | "第二个分数", num: string, den: string) => {
    type(`${which}分子`, num);
    type(`${which}分母`, den);
  };

  it("reduces live, shows the mixed number on request and copies the result", async () => {
    render(<FractionTool layout="embedded" />);
    expect(resultLines()).toEqual(["最简分数：5/6", "小数：0.833333"]);
    frac("第一个分数", "7", "3");
    frac("第二个分数", "0", "1");
    press("显示带分数");
    expect(resultLines()).toEqual(["最简分数：7/3", "带分数：2+1/3", "小数：2.333333"]);
    press("隐藏带分数");
    expect(resultLines()).toHaveLength(2);
    fireEvent.click(pill("运算", "×"));
    frac("第二个分数", "3", "-7");
    expect(await copyVia(clipboard, "复制结果")).toBe("-1（-1）");
  });

  it.each([
    ["1.5", "2", "×", "分子分母须为整数"],
    ["1", "0", "+", "分母不能为 0"],
    ["x", "2", "+", "请输入有效数字"],
  ])("%s/%s with %s gives %s", (num, den, op, error) => {
    render(<FractionTool layout="embedded" />);
    fireEvent.click(pill("运算", op));
    frac("第一个分数", num, den);
    expect(alerts()).toEqual([error]);
  });

  it("refuses to divide by a zero fraction", () => {
    render(<FractionTool layout="embedded" />);
    fireEvent.click(pill("运算", "÷"));
    frac("第二个分数", "0", "5");
    expect(alerts()).toEqual(["除数不能为 0"]);
  });
});

describe("公约数公倍数", () => {
  it("shows GCD, LCM and the factorisations and copies the conclusion", async () => {
    render(<GcdLcmTool layout="embedded" />);
    expect(resultLines()).toEqual(["GCD：6", "LCM：36"]);
    expect(resultLines("质因数分解")).toEqual(["12 = 2^2 × 3", "18 = 2 × 3^2"]);
    expect(await copyVia(clipboard, "复制结论")).toBe("GCD = 6，LCM = 36");
    type("正整数（2–10 个，逗号或空格分隔）", "1 2 3 4 5 6 7 8 9 10 11");
    expect(alerts()).toEqual(["最多支持 10 个数字"]);
    type("正整数（2–10 个，逗号或空格分隔）", "0");
    expect(alerts()).toEqual(["须为正整数，且在安全整数范围内"]);
  });

  it("works out long numbers once typing pauses, and warns when the LCM is not exact", async () => {
    render(<GcdLcmTool layout="embedded" />);
    type("正整数（2–10 个，逗号或空格分隔）", "4503599627370496, 4503599627370495");
    expect(resultLines()).toEqual(["GCD：6", "LCM：36"]);
    expect(await screen.findByText("最小公倍数超出安全整数范围，无法精确显示")).toBeInTheDocument();
    expect(resultLines()).toEqual(["GCD：1"]);
    expect(resultLines("质因数分解")).toEqual([
      "4503599627370496 = 2^52",
      "4503599627370495 = 3 × 5 × 53 × 157 × 1613 × 2731 × 8191",
    ]);
    expect(await copyVia(clipboard, "复制结论")).toBe("GCD = 1（最小公倍数超出安全整数范围，无法精确显示）");
  });
});

describe("统计量", () => {
  it("switches between population and sample and copies the summary", async () => {
    render(<StatBasicTool layout="embedded" />);
    expect(resultLines()).toEqual([
      "个数：8",
      "总和：40",
      "均值：5",
      "中位数：4.5",
      "众数：4",
      "最小 2 · 最大 9 · 极差 7",
      "总体方差：4",
      "标准差：2",
    ]);
    fireEvent.click(pill("口径", "样本"));
    expect(resultLines().slice(-2)).toEqual(["样本方差：4.5714", "标准差：2.1381"]);
    type("一组数字（逗号、空格或换行分隔）", "1\n2\n3");
    expect(await copyVia(clipboard, "复制结论")).toBe(
      "n=3，和=6，均值=2，中位数=2，众数=无，最小=1，最大=3，极差=2，样本方差=1，标准差=1",
    );
    type("一组数字（逗号、空格或换行分隔）", "1, a");
    expect(alerts()).toEqual(["请输入有效数字（逗号、空格或换行分隔）"]);
  });
});

describe("科学计算器", () => {
  it("evaluates only when 计算 is pressed and keeps the line until the next press", () => {
    render(<ScientificTool layout="embedded" />);
    expect(screen.getByLabelText("算式")).toHaveValue("sqrt(2)^2 + sin(0)");
    expect(screen.queryByRole("status")).toBeNull();
    press("计算");
    expect(resultText()).toBe("2.0000000000000004");
    type("算式", "2pi");
    expect(resultText()).toBe("2.0000000000000004");
    press("计算");
    expect(resultText()).toBe("算式不对");
    expect(screen.getByRole("status", { name: "结果" })).toHaveClass("text-vantu-error");
    type("算式", "-2^2 + log(100)");
    press("计算");
    expect(resultText()).toBe("6");
  });
});

describe("欧姆定律", () => {
  const ohmFields = ["电压 V（伏特）", "电流 I（安培）", "电阻 R（欧姆）", "功率 P（瓦特）"];

  it("asks for two values, solves the other two and copies the four lines", async () => {
    render(<OhmTool layout="embedded" />);
    expect(ohmFields.map((label) => (screen.getByLabelText(label) as HTMLInputElement).value)).toEqual(["", "", "", ""]);
    expect(alerts()).toEqual(["请至少填写两个量"]);
    type("电压 V（伏特）", "12");
    type("电流 I（安培）", "2");
    expect(resultLines()).toEqual(["电压 V = 12.00 V", "电流 I = 2.00 A", "电阻 R = 6.00 Ω", "功率 P = 24.00 W"]);
    expect(await copyVia(clipboard, "复制结果")).toBe("电压 V = 12.00 V\n电流 I = 2.00 A\n电阻 R = 6.00 Ω\n功率 P = 24.00 W");
    type("电阻 R（欧姆）", "6");
    expect(alerts()).toEqual(["请只填写两个量，其余留空"]);
  });

  it("marks negative results with the note", () => {
    render(<OhmTool layout="embedded" />);
    type("功率 P（瓦特）", "-8");
    type("电阻 R（欧姆）", "-2");
    expect(resultLines().slice(0, 2)).toEqual(["电压 V = -4.00 V", "电流 I = 2.00 A"]);
    expect(screen.getByText("含负值（非常规电路参数，仅作数学结果）")).toBeInTheDocument();
  });
});
