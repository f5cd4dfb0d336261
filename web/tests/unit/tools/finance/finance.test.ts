import { amountToChineseUpper, amountBoxText } from "@/tools/finance/amountCn";
import { loanPayment } from "@/tools/finance/loan";
import { compoundAmount } from "@/tools/finance/compound";
import { annualTaxByBracket, incomeTaxWithholding, incomeTaxLines, incomeTaxDefaults } from "@/tools/finance/incomeTax";
import { profitRates } from "@/tools/finance/profit";
import { savingInterest, savingLines, type SavingInput } from "@/tools/finance/saving";
import { installmentRealRate, installmentLines, monthlyIrr } from "@/tools/finance/installment";
import { taxPriceSplit, taxPriceLines } from "@/tools/finance/taxPrice";
import { discountPrice, discountFactor, discountLines } from "@/tools/finance/discount";
import { cagrReturn, cagrLines } from "@/tools/finance/cagr";
import { fixed, money, round2 } from "@/tools/numberFormat";

describe("amount-cn", () => {
  it.each([
    ["1234.56", "壹仟贰佰叁拾肆元伍角陆分"],
    ["1,234.56", "壹仟贰佰叁拾肆元伍角陆分"],
    ["100000", "壹拾万元整"],
    ["10005", "壹万零伍元整"],
    ["100010000", "壹亿零壹万元整"],
    ["20000300", "贰仟万零叁佰元整"],
    ["0.05", "零元零伍分"],
    ["0", "零元整"],
    ["-12", "负壹拾贰元整"],
    ["1000.5", "壹仟元伍角"],
    ["1010", "壹仟零壹拾元整"],
    ["100000000", "壹亿元整"],
    ["1000000000000", "壹兆元整"],
    ["9999999999999999".slice(0, 15), "玖佰玖拾玖兆玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元整"],
    [" 3.1 ", "叁元壹角"],
    ["abc", "请输入有效金额"],
    ["1e16", "金额过大"],
    ["-1e16", "金额过大"],
    ["", ""],
    ["  ,  ", ""],
  ])("%j gives %s", (input, want) => {
    expect(amountToChineseUpper(input)).toBe(want);
  });

  it("shows a dash while the result is empty", () => {
    expect(amountBoxText("")).toBe("—");
  });
});

describe("loan, compound, profit", () => {
  // References: Python decimal at 60 digits, half-up to cents (see the finance notes in the commit).
  it.each([
    [1000000, 3.1, 30, "月供 4270.16，总利息 537259.04"],
    [120000, 4.9, 10, "月供 1266.93，总利息 32031.45"],
    [360000, 0, 15, "月供 2000.00，总利息 0.00"],
  ])("loan %d at %d%% over %d years", (p, rate, years, line) => {
    expect(loanPayment(p, rate, years).line).toBe(line);
  });

  it("a zero term prints the non-finite values as they come out", () => {
    expect(loanPayment(1000, 3, 0).line).toBe("月供 Infinity，总利息 NaN");
    expect(loanPayment(1000, 0, 0).line).toBe("月供 Infinity，总利息 NaN");
  });

  it.each([
    [10000, 3, 10, 1, "到期 13439.16，利息 3439.16"],
    [10000, 3, 10, 12, "到期 13493.54，利息 3493.54"],
    [5000, 4.5, 7, 4, "到期 6839.26，利息 1839.26"],
  ])("compound %d at %d%% for %d years, %d times a year", (p, r, y, k, line) => {
    expect(compoundAmount(p, r, y, k).line).toBe(line);
  });

  it.each([
    [80, 100, "毛利率 20.00%，加成率 25.00%"],
    [80, 0, "毛利率 0.00%，加成率 -100.00%"],
    [0, 50, "毛利率 100.00%，加成率 0.00%"],
  ])("profit cost %d price %d", (cost, price, line) => {
    expect(profitRates(cost, price).line).toBe(line);
  });
});

describe("income-tax", () => {
  const base = { monthlySpecial: 0, extraDeduction: 0, withheld: 0 };

  it("income 10000 in month 1 without deductions", () => {
    const r = incomeTaxWithholding({ ...base, monthlyIncome: 10000, month: 1 });
    expect(incomeTaxLines(r)).toEqual(["累计应纳税所得额 5000.00", "累计应纳税额 150.00", "本月应预扣 150.00"]);
  });

  it.each([
    [13, 12],
    [0, 1],
    [Number.NaN, 1],
    [-4, 1],
    [6.9, 6],
  ])("month %d counts as %d", (month, months) => {
    expect(incomeTaxWithholding({ ...base, monthlyIncome: 6000, month }).threshold).toBe(5000 * months);
  });

  // References computed with Python decimal, half-up.
  it.each([
    [30000, 6, 2000, 12000, 5000, ["126000.00", "10080.00", "5080.00"]],
    [50000, 12, 3000, 24000, 0, ["480000.00", "91080.00", "91080.00"]],
    [100000, 12, 0, 0, 0, ["1140000.00", "331080.00", "331080.00"]],
    [3000, 5, 0, 0, 100, ["0.00", "0.00", "0.00"]],
  ])("income %d month %d special %d extra %d withheld %d", (income, month, special, extra, withheld, want) => {
    const r = incomeTaxWithholding({ monthlyIncome: income, month, monthlySpecial: special, extraDeduction: extra, withheld });
    expect([r.taxable, r.cumulativeTax, r.thisMonth].map((x) => fixed(x, 2))).toEqual(want);
  });

  it.each([
    [36000, 1080],
    [36000.01, 36000.01 * 0.1 - 2520],
    [144000, 11880],
    [960001, 960001 * 0.45 - 181920],
    [0, 0],
  ])("cumulative taxable %d gives %d by its bracket", (taxable, tax) => {
    expect(annualTaxByBracket(taxable)).toBeCloseTo(tax, 6);
  });

  it("opens on the current calendar month", () => {
    expect(incomeTaxDefaults(new Date(2026, 6, 15)).month).toBe(7);
  });
});

describe("saving", () => {
  const input: SavingInput = { principal: "100000", annualRatePercent: "2.5", term: "3", termUnit: "year", mode: "simple", taxPercent: "0" };

  it("simple interest over three years", () => {
    const r = savingInterest(input);
    expect(r.ok).toBe(true);
    if (!r.ok) return;
    expect(savingLines(r)).toEqual({
      interest: "利息（税后）：7,500.00 元",
      total: "本息合计：107,500.00 元",
      effective: "实际年化约 2.4400%（按期限折算）",
      copyText: "107,500.00",
    });
    expect(r.schedule).toEqual([{ period: 1, interest: 7500, balance: 107500 }]);
    expect(r.rateWarning).toBeNull();
  });

  // Schedules computed independently with Python decimal (60 digits, exact powers, half-up to cents).
  it("compounds yearly over 18 months with a half-year last row", () => {
    const r = savingInterest({ ...input, term: "18", termUnit: "month", mode: "compound_year" });
    expect(r.ok && r.schedule).toEqual([
      { period: 1, interest: 2500, balance: 102500 },
      { period: 2, interest: 1273.34, balance: 103773.34 },
    ]);
    expect(r.ok && [r.interestGross, r.total, fixed(r.effectiveAnnualPercent, 4)]).toEqual([3773.34, 103773.34, "2.5000"]);
  });

  it("compounds monthly with interest tax", () => {
    const r = savingInterest({ ...input, principal: "50000", annualRatePercent: "3", term: "1", mode: "compound_month", taxPercent: "20" });
    expect(r.ok).toBe(true);
    if (!r.ok) return;
    expect(r.schedule.map((x) => [x.period, x.interest, x.balance])).toEqual([
      [1, 125, 50125], [2, 125.31, 50250.31], [3, 125.63, 50375.94], [4, 125.94, 50501.88],
      [5, 126.25, 50628.13], [6, 126.57, 50754.7], [7, 126.89, 50881.59], [8, 127.2, 51008.79],
      [9, 127.52, 51136.32], [10, 127.84, 51264.16], [11, 128.16, 51392.32], [12, 128.48, 51520.8],
    ]);
    expect([r.interestGross, r.interestNet, r.total, fixed(r.effectiveAnnualPercent, 4)]).toEqual([1520.8, 1216.64, 51216.64, "2.4333"]);
  });

  it("a rate above 100 warns and still gives a result", () => {
    const r = savingInterest({ ...input, annualRatePercent: "150" });
    expect(r.ok && r.rateWarning).toBe("年利率超过 100%，请确认是否输入正确");
    expect(r.ok && r.total).toBe(550000);
  });

  it("days count as 365ths of a year", () => {
    const r = savingInterest({ ...input, term: "73", termUnit: "day" });
    expect(r.ok && r.interestGross).toBe(500);
  });

  it.each<[Partial<SavingInput>, string]>([
    [{ principal: "x" }, "请输入有效数字"],
    [{ principal: "0", taxPercent: "" }, "本金必须大于 0"],
    [{ principal: "0" }, "本金必须大于 0"],
    [{ annualRatePercent: "-1" }, "年利率不能为负"],
    [{ term: "0" }, "期限必须大于 0"],
    [{ taxPercent: "101" }, "利息税率需在 0–100% 之间"],
    [{ term: "1001" }, "期限不能超过 1000 年"],
  ])("%j fails: %s", (patch, error) => {
    // An empty tax field reads 0, so the principal check is the one that speaks.
    expect(savingInterest({ ...input, ...patch })).toEqual({ ok: false, error });
  });
});

describe("installment", () => {
  const input = { principal: "12000", periods: "12", monthlyFeePercent: "0.6", upfrontFee: "0" };

  it("the default plan", () => {
    const r = installmentRealRate(input);
    expect(r.ok).toBe(true);
    if (!r.ok) return;
    expect(installmentLines(r)).toEqual([
      "每期还款：1072.00 元",
      "总手续费：864.00 元 · 总还款：12864.00 元",
      "真实月利率：1.0862%",
      "真实年化 (APR)：13.0342%",
      "有效年利率：13.8418%",
      "名义年化（费率×12）= 7.2000%，真实年化约为它的 1.81 倍",
    ]);
    expect(r.summaryText).toBe(
      "每期还款 1072.00 元，总手续费 864.00 元，总还款 12864.00 元；真实月利率 1.0862%，真实年化(APR) 13.0342%，有效年利率 13.8418%",
    );
  });

  // Rates from a 60-digit Python decimal bisection of the same cash flows, half-up to 4 decimals.
  it.each([
    [["12000", "12", "0.6", "200"], [1072, 1064, 1.3502, 16.203, 17.4621, 7.2, 2.25]],
    [["5000", "6", "0", "300"], [833.33, 300, 1.7644, 21.1728, 23.3532, 0, 0]],
    [["30000", "24", "0.5", "0"], [1400, 3600, 0.9272, 11.1267, 11.712, 6, 1.85]],
    [["8000", "3", "1.2", "50"], [2762.67, 338, 2.1044, 25.2531, 28.391, 14.4, 1.75]],
  ])("%j", ([principal, periods, fee, upfront], want) => {
    const r = installmentRealRate({ principal, periods, monthlyFeePercent: fee, upfrontFee: upfront });
    expect(r.ok && [r.monthlyPayment, r.totalFee, r.monthlyRatePercent, r.aprPercent, r.earPercent, r.nominalAprPercent, r.multiple]).toEqual(want);
  });

  it("an upfront fee is named in the summary with the first payment", () => {
    const r = installmentRealRate({ ...input, upfrontFee: "200" });
    expect(r.ok && r.summaryText.endsWith("有效年利率 17.4621%（首期实付 1272.00 元，含一次性手续费）")).toBe(true);
  });

  it("no fee at all gives zero rates", () => {
    const r = installmentRealRate({ ...input, monthlyFeePercent: "0" });
    expect(r.ok && [r.aprPercent, r.multiple, r.summaryText]).toEqual([
      0, 0, "每期还款 1000.00 元，总手续费 0.00 元，总还款 12000.00 元；真实年化 0%",
    ]);
    if (r.ok) expect(installmentLines(r)[5]).toBe("名义年化（费率×12）= 0.0000%");
  });

  it("an upfront fee that is not a number counts as 0", () => {
    const r = installmentRealRate({ ...input, upfrontFee: "abc" });
    expect(r.ok && r.aprPercent).toBe(13.0342);
  });

  it.each([
    [{ periods: "12.5" }, "期数须为正整数"],
    [{ periods: "0" }, "期数须为正整数"],
    [{ periods: "1201" }, "期数不能超过 1200"],
    [{ principal: "0" }, "分期本金必须大于 0"],
    [{ monthlyFeePercent: "-0.1" }, "每期费率不能为负"],
    [{ upfrontFee: "-5" }, "一次性手续费不能为负"],
    [{ principal: "Infinity" }, "请输入有效数字"],
  ])("%j fails: %s", (patch, error) => {
    expect(installmentRealRate({ ...input, ...patch })).toEqual({ ok: false, error });
  });

  it("the rate search finds the root of the cash flows", () => {
    const p = monthlyIrr(12000, 1072, 12, 0)!;
    let npv = -12000;
    for (let k = 1; k <= 12; k++) npv += 1072 / (1 + p) ** k;
    expect(Math.abs(npv)).toBeLessThan(1e-6);
    expect(monthlyIrr(1200, 100, 12, 0)).toBe(0);
  });

  it("more periods than the bracket's lower end can price give no rate", () => {
    expect(monthlyIrr(100000, 1000, 200, 0)).toBeNull();
  });
});

describe("tax-price", () => {
  it.each([
    ["11300", "13", "inclusive_to_exclusive", ["10000.00", "1300.00", "11300.00"]],
    ["10000", "13", "exclusive_to_inclusive", ["10000.00", "1300.00", "11300.00"]],
    ["100", "6", "inclusive_to_exclusive", ["94.34", "5.66", "100.00"]],
    ["0", "13", "inclusive_to_exclusive", ["0.00", "0.00", "0.00"]],
  ] as const)("%s at %s%% %s", (amount, ratePercent, direction, want) => {
    const r = taxPriceSplit({ amount, ratePercent, direction });
    expect(r.ok && [r.exclusive, r.tax, r.inclusive].map((x) => fixed(x, 2))).toEqual(want);
  });

  it("reads its lines and summary", () => {
    const r = taxPriceSplit({ amount: "11300", ratePercent: "13", direction: "inclusive_to_exclusive" });
    expect(r.ok && taxPriceLines(r)).toEqual(["不含税：10000.00 元", "税额：1300.00 元", "含税：11300.00 元"]);
    expect(r.ok && r.summaryText).toBe("不含税 10000.00 元，税额 1300.00 元，含税 11300.00 元（税率 13%）");
  });

  it.each([
    ["x", "13", "请输入有效数字"],
    ["-1", "13", "金额不能为负数"],
    ["1", "-1", "税率不能为负数"],
  ])("%s at %s fails: %s", (amount, ratePercent, error) => {
    expect(taxPriceSplit({ amount, ratePercent, direction: "inclusive_to_exclusive" })).toEqual({ ok: false, error });
  });
});

describe("discount", () => {
  const input = { original: "299", discountValue: "8", discountKind: "zhe", threshold: "200", reduce: "20", memberZhe: "" } as const;

  it("8 zhe with 200 minus 20", () => {
    const r = discountPrice(input);
    expect(r.ok && [r.afterDiscount, r.paid, r.saved, r.savedPercent, r.tip]).toEqual([239.2, 219.2, 79.8, 26.69, null]);
    expect(r.ok && discountLines(r)).toEqual(["折后价：239.20 元", "实付：219.20 元 · 优惠：79.80 元（26.69%）"]);
    expect(r.ok && r.summaryText).toBe("原价 299.00，折后 239.20，实付 219.20，省 79.80（26.69%）");
  });

  it("a threshold above the original price gives a tip instead", () => {
    const r = discountPrice({ ...input, threshold: "300" });
    expect(r.ok && [r.paid, r.tip]).toEqual([239.2, "还差 1 元可减 20 元"]);
    expect(r.ok && r.summaryText.endsWith("；还差 1 元可减 20 元")).toBe(true);
    const cents = discountPrice({ ...input, original: "299.5", threshold: "300", reduce: "12.5" });
    expect(cents.ok && cents.tip).toBe("还差 0.50 元可减 12.50 元");
  });

  it.each([
    [{ threshold: "" }, 239.2],
    [{ reduce: "abc" }, 239.2],
    [{ threshold: "0", reduce: "0" }, 239.2],
    [{ memberZhe: "9" }, 197.28],
    [{ memberZhe: "0" }, 219.2],
    [{ memberZhe: "x" }, 219.2],
    [{ discountKind: "percent", discountValue: "20" }, 219.2],
    [{ reduce: "500" }, 0],
  ] as const)("%j pays %d", (patch, paid) => {
    const r = discountPrice({ ...input, ...patch });
    expect(r.ok && r.paid).toBe(paid);
  });

  it.each([
    [{ discountValue: "0" }, "几折须在 0–10 之间（不含 0）"],
    [{ discountValue: "10.5" }, "几折须在 0–10 之间（不含 0）"],
    [{ discountKind: "percent", discountValue: "101" }, "折扣百分比须在 0–100 之间"],
    [{ discountValue: "x" }, "请输入有效折扣"],
    [{ original: "x" }, "请输入有效原价"],
    [{ original: "-1" }, "原价不能为负数"],
    [{ threshold: "-1" }, "满减门槛与减额不能为负"],
    [{ memberZhe: "11" }, "会员折须在 0–10 之间（不含 0）"],
    [{ memberZhe: "-1" }, "会员折须在 0–10 之间（不含 0）"],
  ] as const)("%j fails: %s", (patch, error) => {
    expect(discountPrice({ ...input, ...patch })).toEqual({ ok: false, error });
  });

  it("an original of 0 saves 0 %", () => {
    const r = discountPrice({ ...input, original: "0" });
    expect(r.ok && r.savedPercent).toBe(0);
    expect(discountFactor(10, "zhe")).toEqual({ ok: true, factor: 1 });
  });
});

describe("cagr", () => {
  it("10000 to 20000 in 5 years", () => {
    const r = cagrReturn({ start: "10000", end: "20000", years: "5" });
    expect(r.ok && cagrLines(r)).toEqual(["总收益率：100.00%", "CAGR：14.87%", "按 72 法则约 4.84 年翻倍"]);
    expect(r.ok && r.summaryText).toBe("总收益 100.00%，年化(CAGR) 14.87%，按 72 法则约 4.84 年翻倍");
  });

  it("an end of 0 gives -100 % and no doubling time", () => {
    const r = cagrReturn({ start: "10000", end: "0", years: "5" });
    expect(r.ok && cagrLines(r)).toEqual(["总收益率：-100.00%", "CAGR：-100.00%", "收益非正，无法估算翻倍年数"]);
  });

  it.each([
    [{ start: "x" }, "请输入有效数字"],
    [{ start: "0" }, "初始投入必须大于 0"],
    [{ years: "0" }, "持有年数必须大于 0"],
    [{ end: "-1" }, "期末价值不能为负"],
  ])("%j fails: %s", (patch, error) => {
    expect(cagrReturn({ start: "10000", end: "20000", years: "5", ...patch })).toEqual({ ok: false, error });
  });
});

describe("money and round2", () => {
  it.each([
    [12345.6, "12,345.60"],
    [1234567.891, "1,234,567.89"],
    [0.005, "0.01"],
    [-2.5, "-2.50"],
  ])("money(%d) is %s", (x, text) => {
    expect(money(x)).toBe(text);
  });

  it("round2 takes halves towards positive infinity", () => {
    expect([round2(0.125), round2(-0.125), round2(2.675)]).toEqual([0.13, -0.12, 2.68]);
    // The product is taken in doubles: 1.005 × 100 is just below 100.5.
    expect(round2(1.005)).toBe(1);
  });
});
