import {
  pressKey, INITIAL_CALC_STATE, formatCalcResult, keyFromKeyboard, applyOperator, keyboardTargetIsTextField,
  type CalcKey, type CalcState,
} from "@/tools/calculator/calculator";
import { fractionCalc, mixedText, reduceFraction } from "@/tools/calculator/fraction";
import { gcdLcm, gcdLcmLines, parsePositiveIntegers, primeFactorText } from "@/tools/calculator/gcdLcm";
import { basicStats, statLines } from "@/tools/calculator/statBasic";
import { evaluateExpression, scientificResultText } from "@/tools/calculator/scientific";
import { ohmSolve, formatOhmValue } from "@/tools/calculator/ohm";

const press = (keys: string, from: CalcState = INITIAL_CALC_STATE): CalcState =>
  [...keys].reduce((s, k) => pressKey(s, k as CalcKey), from);

describe("calculator keypad", () => {
  it.each([
    ["1÷3=", "0.3333333333"],
    ["0.1+0.2=", "0.3"],
    ["5÷0=", "不能除以 0"],
    ["2+3×4=", "20"],
    ["2+×3=", "6"],
    ["9−12=", "-3"],
    ["7×=", "49"],
    ["12⌫⌫⌫", "0"],
    ["9−12=⌫", "-3"],
    ["..5", "0.5"],
    ["3.2.1", "3.21"],
    ["123456789012345", "12345678901234"],
    ["99999999999999×99999999999999=", "1.000000000e+28"],
    ["1+2C", "0"],
  ])("%s shows %s", (keys, display) => {
    expect(press(keys).display).toBe(display);
  });

  it("after a division by zero the next digit replaces the message", () => {
    expect(press("5÷0=7").display).toBe("7");
    expect(press("5÷0=.").display).toBe("0.");
  });

  it("an operator after the message starts again from 0 keeping the operator", () => {
    const s = press("5÷0=+");
    expect(s).toEqual({ display: "0", operand: null, operator: "+", fresh: true });
    expect(press("3+4=", s).display).toBe("7");
  });

  it("\"+\" then \"×\" keeps only ×", () => {
    expect(press("6+×")).toMatchObject({ operand: 6, operator: "×", fresh: true });
  });

  it("\"=\" without a pending operation changes nothing; backspace on a fresh entry neither", () => {
    expect(press("42=")).toEqual(press("42"));
    const fresh = press("1+");
    expect(pressKey(fresh, "⌫")).toBe(fresh);
  });

  it("a chain carries a division by zero as the message and clears the operand", () => {
    expect(press("8÷0+")).toEqual({ display: "不能除以 0", operand: null, operator: "+", fresh: true });
  });

  it.each([
    [1 / 3, "0.3333333333"],
    [123456789012345, "1.234567890e+14"],
    [1e300, "1e+300"],
    [-0.00000000004, "0"],
    [Infinity, "不能除以 0"],
  ])("formatCalcResult(%d) is %s", (x, text) => {
    expect(formatCalcResult(x)).toBe(text);
  });

  it("divides by zero to not-a-number", () => {
    expect(applyOperator(1, "÷", 0)).toBeNaN();
  });

  it.each([
    ["7", "7"], [".", "."], ["+", "+"], ["-", "−"], ["*", "×"], ["x", "×"], ["X", "×"], ["/", "÷"],
    ["Enter", "="], ["=", "="], ["Backspace", "⌫"], ["Escape", "C"], ["a", null], ["Tab", null], ["F5", null],
  ])("keyboard %s presses %s", (key, pad) => {
    expect(keyFromKeyboard(key)).toBe(pad);
  });

  it("leaves keys alone while a text field has the focus", () => {
    expect(keyboardTargetIsTextField(document.createElement("input"))).toBe(true);
    expect(keyboardTargetIsTextField(document.createElement("textarea"))).toBe(true);
    expect(keyboardTargetIsTextField(document.createElement("button"))).toBe(false);
    expect(keyboardTargetIsTextField(window)).toBe(false);
    expect(keyboardTargetIsTextField(null)).toBe(false);
  });
});

describe("fraction", () => {
  const calc = (aNum: string, aDen: string, op: "+" | "-" | "*" | "/", bNum: string, bDen: string) =>
    fractionCalc({ aNum, aDen, bNum, bDen, op });

  it.each([
    ["1", "2", "+", "1", "3", "5/6", 0.833333, "5/6（0.833333）"],
    ["2", "4", "*", "2", "1", "1", 1, "1（1）"],
    ["3", "-4", "+", "0", "1", "-3/4", -0.75, "-3/4（-0.75）"],
    ["1", "2", "-", "1", "2", "0", 0, "0（0）"],
    ["7", "3", "/", "1", "1", "7/3", 2.333333, "7/3（2.333333）"],
  ] as const)("%s/%s %s %s/%s", (a, b, op, c, d, simplified, decimal, summary) => {
    const r = calc(a, b, op, c, d);
    expect(r.ok && [r.simplified, r.decimal, r.summaryText]).toEqual([simplified, decimal, summary]);
  });

  it.each([
    [["1", "2", "/", "0", "5"], "除数不能为 0"],
    [["1.5", "2", "+", "1", "3"], "分子分母须为整数"],
    [["1", "0", "+", "1", "3"], "分母不能为 0"],
    [["x", "2", "+", "1", "3"], "请输入有效数字"],
  ] as const)("%j fails: %s", ([a, b, op, c, d], error) => {
    expect(calc(a, b, op, c, d)).toEqual({ ok: false, error });
  });

  it.each([
    [7, 3, "2+1/3"],
    [-7, 3, "-2-1/3"],
    [6, 3, "2"],
    [2, 3, "2/3"],
    [-2, 3, "-2/3"],
    [5, 1, "5"],
  ])("mixed %d/%d is %s", (n, d, text) => {
    expect(mixedText(n, d)).toBe(text);
  });

  it("moves a negative denominator's sign and reduces", () => {
    expect(reduceFraction(6, -8)).toEqual({ num: -3, den: 4 });
    expect(reduceFraction(0, -5)).toEqual({ num: 0, den: 1 });
  });
});

describe("gcd-lcm", () => {
  it("12, 18", () => {
    const r = gcdLcm("12, 18");
    expect(r.ok && gcdLcmLines(r)).toEqual({ gcd: "GCD：6", lcm: "LCM：36", factors: ["12 = 2^2 × 3", "18 = 2 × 3^2"] });
    expect(r.ok && r.summaryText).toBe("GCD = 6，LCM = 36");
  });

  it("an LCM beyond the safe range is dropped with a warning", () => {
    const r = gcdLcm("999983 999979 999961 999959");
    expect(r.ok && [r.lcm, r.lcmWarning, r.summaryText]).toEqual([
      null, "最小公倍数超出安全整数范围，无法精确显示", "GCD = 1（最小公倍数超出安全整数范围，无法精确显示）",
    ]);
    expect(gcdLcm("999983 999979")).toMatchObject({ lcm: 999983 * 999979, lcmWarning: null });
  });

  it.each([
    ["1 2 3 4 5 6 7 8 9 10 11", "最多支持 10 个数字"],
    ["0", "须为正整数，且在安全整数范围内"],
    ["9007199254740992", "须为正整数，且在安全整数范围内"],
    ["12, -3", "请输入正整数（逗号或空格分隔）"],
    ["1.5", "请输入正整数（逗号或空格分隔）"],
    ["  ", "请输入至少 1 个正整数"],
  ])("%j fails: %s", (text, error) => {
    expect(parsePositiveIntegers(text)).toEqual({ ok: false, error });
  });

  it("accepts mixed separators and a single number", () => {
    expect(parsePositiveIntegers("4，6；8;\n10")).toEqual({ ok: true, numbers: [4, 6, 8, 10] });
    expect(gcdLcm("7")).toMatchObject({ gcd: 7, lcm: 7 });
  });

  it.each([
    [1, "1"],
    [2, "2"],
    [360, "2^3 × 3^2 × 5"],
    [97, "97"],
    [1001, "7 × 11 × 13"],
    [2147483647, "2147483647"],
    [9007199254740991, "6361 × 69431 × 20394401"],
  ])("%d = %s", (n, text) => {
    expect(primeFactorText(n)).toBe(text);
  });
});

describe("stat-basic", () => {
  it("the default data", () => {
    const pop = basicStats("2,4,4,4,5,5,7,9", "population");
    expect(pop.ok && statLines(pop)).toEqual([
      "个数：8", "总和：40", "均值：5", "中位数：4.5", "众数：4", "最小 2 · 最大 9 · 极差 7", "总体方差：4", "标准差：2",
    ]);
    const sample = basicStats("2,4,4,4,5,5,7,9", "sample");
    expect(sample.ok && [sample.variance, sample.stdDev]).toEqual([4.5714, 2.1381]);
    expect(sample.ok && sample.summaryText).toBe(
      "n=8，和=40，均值=5，中位数=4.5，众数=4，最小=2，最大=9，极差=7，样本方差=4.5714，标准差=2.1381",
    );
  });

  it.each([
    ["1, 2, 3", [], "无"],
    ["7", [7], "7"],
    ["3 1 3 1", [1, 3], "1、3"],
  ])("%j has modes %j", (text, modes, shown) => {
    const r = basicStats(text, "population");
    expect(r.ok && r.modes).toEqual(modes);
    expect(r.ok && statLines(r)[4]).toBe(`众数：${shown}`);
  });

  it("a single value has variance 0 in both modes", () => {
    const r = basicStats("7", "sample");
    expect(r.ok && [r.variance, r.stdDev, r.median]).toEqual([0, 0, 7]);
  });

  it("rounds the mean to 6 places", () => {
    const r = basicStats("1\n1\n2", "population");
    expect(r.ok && r.mean).toBe(1.333333);
  });

  it.each([
    ["", "请输入至少 1 个数字"],
    ["1, two", "请输入有效数字（逗号、空格或换行分隔）"],
    ["1e999", "请输入有效数字（逗号、空格或换行分隔）"],
  ])("%j fails: %s", (text, error) => {
    expect(basicStats(text, "population")).toEqual({ ok: false, error });
  });
});

describe("scientific", () => {
  it.each([
    ["sqrt(2)^2 + sin(0)", "2.0000000000000004"],
    ["2^3^2", "512"],
    ["-2^2", "4"],
    ["log(100)", "2"],
    ["ln(e)", "1"],
    ["2*π", String(2 * Math.PI)],
    ["abs(-3) - -2", "5"],
    ["(1+2)*3/4", "2.25"],
    ["cos(pi)", "-1"],
    ["2pi", "算式不对"],
    ["1/0", "算式不对"],
    ["1.2.3", "算式不对"],
    ["sqrt 4", "算式不对"],
    ["foo(1)", "算式不对"],
    ["(1+2", "算式不对"],
    ["max(1,2)", "算式不对"],
    ["1 % 2", "算式不对"],
    ["", "算式不对"],
    ["sqrt(-1)", "算式不对"],
    ["(".repeat(100000) + "1" + ")".repeat(100000), "算式不对"],
  ])("%s gives %s", (text, shown) => {
    expect(scientificResultText(text)).toBe(shown);
  });

  it("throws on a failure", () => {
    expect(() => evaluateExpression("2pi")).toThrow();
    expect(evaluateExpression(" 1 +\t2 ")).toBe(3);
  });
});

describe("ohm", () => {
  const solve = (patch: Partial<Record<"v" | "i" | "r" | "p", string>>) => ohmSolve({ v: "", i: "", r: "", p: "", ...patch });

  it("V 12 and I 2 give 6.00 Ω and 24.00 W", () => {
    const r = solve({ v: "12", i: "2" });
    expect(r.ok && r.text).toBe("电压 V = 12.00 V\n电流 I = 2.00 A\n电阻 R = 6.00 Ω\n功率 P = 24.00 W");
    expect(r.ok && r.negativeNote).toBeNull();
  });

  it.each([
    [{ v: "10", r: "4" }, [10, 2.5, 4, 25]],
    [{ v: "10", p: "20" }, [10, 2, 5, 20]],
    [{ i: "3", r: "2" }, [6, 3, 2, 18]],
    [{ i: "2", p: "8" }, [4, 2, 2, 8]],
    [{ r: "2", p: "8" }, [4, 2, 2, 8]],
  ])("%j solves to V I R P %j", (patch, values) => {
    const r = solve(patch);
    expect(r.ok && [r.values.v, r.values.i, r.values.r, r.values.p]).toEqual(values);
  });

  it("P −8 with R −2 gives I 2.00 A and V −4.00 V with the note", () => {
    const r = solve({ p: "-8", r: "-2" });
    expect(r.ok && r.lines.slice(0, 2)).toEqual(["电压 V = -4.00 V", "电流 I = 2.00 A"]);
    expect(r.ok && r.negativeNote).toBe("含负值（非常规电路参数，仅作数学结果）");
  });

  it.each([
    [{ v: "1", i: "2", r: "3" }, "请只填写两个量，其余留空"],
    [{ v: "1" }, "请至少填写两个量"],
    [{ r: "0", p: "5" }, "电阻为 0，无法求电压与电流"],
    [{ p: "-10", r: "5" }, "功率与电阻异号，无法求实数电压/电流"],
    [{ v: "abc", i: "1" }, "电压 不是有效数字"],
    [{ v: "12", i: "0" }, "电流为 0，无法求电阻"],
    [{ v: "12", r: "0" }, "电阻为 0，无法求电流"],
    [{ v: "0", p: "3" }, "电压为 0，无法求电流"],
    [{ i: "0", p: "3" }, "电流为 0，无法求电压"],
    [{ v: "5", p: "0" }, "计算结果无效（可能除零）"],
  ])("%j fails: %s", (patch, error) => {
    expect(solve(patch)).toEqual({ ok: false, error });
  });

  it.each([
    [2, "2.00"],
    [1.5, "1.50"],
    [0.333333, "0.3333"],
    [0.12345, "0.1235"],
    [-4, "-4.00"],
  ])("formatOhmValue(%d) is %s", (x, text) => {
    expect(formatOhmValue(x)).toBe(text);
  });
});
