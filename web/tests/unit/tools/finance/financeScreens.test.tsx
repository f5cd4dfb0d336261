import { fireEvent, render, screen, within } from "@testing-library/react";
import AmountCnTool from "@/tools/finance/AmountCnTool";
import CagrTool from "@/tools/finance/CagrTool";
import CompoundTool from "@/tools/finance/CompoundTool";
import DiscountTool from "@/tools/finance/DiscountTool";
import IncomeTaxTool from "@/tools/finance/IncomeTaxTool";
import InstallmentTool from "@/tools/finance/InstallmentTool";
import LoanTool from "@/tools/finance/LoanTool";
import MortgageTool from "@/tools/finance/MortgageTool";
import ProfitTool from "@/tools/finance/ProfitTool";
import SavingTool from "@/tools/finance/SavingTool";
import TaxPriceTool from "@/tools/finance/TaxPriceTool";
import { installFakeClipboard, removeFakeClipboard, type FakeClipboard } from "../fakeClipboard";
import { alerts, copyVia, press, resultLines, resultText, type } from "../screenHelpers";

let clipboard: FakeClipboard;
beforeEach(() => {
  clipboard = installFakeClipboard();
});
afterEach(removeFakeClipboard);

const pill = (group: string, name: string) => within(screen.getByRole("group", { name: group })).getByRole("button", { name });

describe("金额大写", () => {
  it("starts from its sample, follows the input, copies the result and 清空 empties it", async () => {
    render(<AmountCnTool layout="embedded" initialInput="" />);
    expect(screen.getByPlaceholderText("金额，如 1234.56")).toHaveValue("1234.56");
    expect(resultText("大写金额")).toBe("壹仟贰佰叁拾肆元伍角陆分");
    type("金额", "20000300");
    expect(resultText("大写金额")).toBe("贰仟万零叁佰元整");
    expect(await copyVia(clipboard, "复制")).toBe("贰仟万零叁佰元整");

    press("清空");
    expect(screen.getByLabelText("金额")).toHaveValue("");
    expect(resultText("大写金额")).toBe("—");
    expect(screen.queryByText("已复制")).toBeNull();
    expect(screen.getByRole("button", { name: "复制" })).toBeDisabled();
  });

  it("shows an error sentence in the error colour in place of the amount", () => {
    render(<AmountCnTool layout="embedded" />);
    type("金额", "12元");
    expect(resultText("大写金额")).toBe("请输入有效金额");
    expect(screen.getByRole("status", { name: "大写金额" })).toHaveClass("text-vantu-error");
    type("金额", "-12");
    expect(screen.getByRole("status", { name: "大写金额" })).not.toHaveClass("text-vantu-error");
  });

  it("takes the clipboard prefill on first mount only", () => {
    const { rerender } = render(<AmountCnTool layout="embedded" initialInput="1,000.5" />);
    expect(screen.getByLabelText("金额")).toHaveValue("1,000.5");
    expect(resultText("大写金额")).toBe("壹仟元伍角");
    rerender(<AmountCnTool layout="embedded" initialInput="7" />);
    expect(screen.getByLabelText("金额")).toHaveValue("1,000.5");
  });
});

describe("贷款计算 and 房贷计算", () => {
  it.each([
    [LoanTool, "贷款本金"],
    [MortgageTool, "房贷本金"],
  ])("titles the principal and recomputes the payment (%#)", (Tool, principalLabel) => {
    render(<Tool layout="embedded" />);
    expect(screen.getByLabelText(principalLabel)).toHaveValue(1000000);
    type("年利率 %", "0");
    type("年数", "1");
    type(principalLabel, "1200");
    expect(resultText()).toBe("月供 100.00，总利息 0.00");
    type("年数", "0");
    expect(resultText()).toBe("月供 Infinity，总利息 NaN");
  });
});

describe("the formula calculators without validation", () => {
  it("复利计算 and 利润率 follow their fields", () => {
    const compound = render(<CompoundTool layout="embedded" />);
    expect(resultText()).toBe("到期 13439.16，利息 3439.16");
    type("每年计息次数", "12");
    expect(resultText()).toBe("到期 13493.54，利息 3493.54");
    compound.unmount();

    render(<ProfitTool layout="embedded" />);
    expect(resultText()).toBe("毛利率 20.00%，加成率 25.00%");
    type("售价", "0");
    expect(resultText()).toBe("毛利率 0.00%，加成率 -100.00%");
  });

  it("个税计算 opens on the current month and withholds cumulatively", () => {
    render(<IncomeTaxTool layout="embedded" />);
    expect(screen.getByLabelText("本月第几个月")).toHaveValue(new Date().getMonth() + 1);
    type("本月第几个月", "1");
    expect(resultLines()).toEqual(["累计应纳税所得额 5000.00", "累计应纳税额 150.00", "本月应预扣 150.00"]);
    type("本月第几个月", "2");
    type("此前已预扣", "150");
    expect(resultLines()).toEqual(["累计应纳税所得额 10000.00", "累计应纳税额 300.00", "本月应预扣 150.00"]);
    expect(screen.getByText("工资薪金累计预扣法。减除费用 5000 元×月数。此前各月收入按与本月相同估算。")).toBeInTheDocument();
  });
});

describe("存款利息", () => {
  it("shows the interest and total, copies the total and opens the schedule", async () => {
    render(<SavingTool layout="embedded" />);
    expect(resultLines()).toEqual(["利息（税后）：7,500.00 元", "本息合计：107,500.00 元"]);
    expect(screen.getByText("实际年化约 2.4400%（按期限折算）")).toBeInTheDocument();
    expect(await copyVia(clipboard, "复制本息合计")).toBe("107,500.00");

    fireEvent.click(pill("计息方式", "复利·按年"));
    type("期限", "18");
    fireEvent.change(screen.getByLabelText("期限单位"), { target: { value: "month" } });
    expect(screen.queryByRole("table")).toBeNull();
    press("每期利息明细");
    const rows = within(screen.getByRole("table", { name: "每期利息明细" })).getAllByRole("row");
    expect(rows.map((r) => r.textContent)).toEqual(["期利息余额", "12,500.00102,500.00", "21,273.34103,773.34"]);
    press("收起明细");
    expect(screen.queryByRole("table")).toBeNull();
  });

  it("warns about a rate above 100% and still computes; refuses a zero principal", () => {
    render(<SavingTool layout="embedded" />);
    type("年利率（%）", "150");
    expect(alerts()).toEqual(["年利率超过 100%，请确认是否输入正确"]);
    expect(resultLines()[1]).toBe("本息合计：550,000.00 元");
    type("本金（元）", "0");
    expect(alerts()).toEqual(["本金必须大于 0"]);
    expect(screen.queryByRole("status", { name: "结果" })).toBeNull();
    expect(screen.getByText("当前中国储蓄存款利息税为 0%，如需按历史税率计算可手动调整")).toBeInTheDocument();
  });
});

describe("分期真实利率", () => {
  it("shows the real rates against the nominal one and copies the conclusion", async () => {
    render(<InstallmentTool layout="embedded" />);
    expect(resultLines()).toEqual([
      "每期还款：1072.00 元",
      "总手续费：864.00 元 · 总还款：12864.00 元",
      "真实月利率：1.0862%",
      "真实年化 (APR)：13.0342%",
      "有效年利率：13.8418%",
    ]);
    expect(screen.getByText("名义年化（费率×12）= 7.2000%，真实年化约为它的 1.81 倍")).toBeInTheDocument();
    expect(await copyVia(clipboard, "复制结论")).toBe(
      "每期还款 1072.00 元，总手续费 864.00 元，总还款 12864.00 元；真实月利率 1.0862%，真实年化(APR) 13.0342%，有效年利率 13.8418%",
    );
    type("期数（月）", "12.5");
    expect(alerts()).toEqual(["期数须为正整数"]);
  });
});

describe("含税不含税", () => {
  it("splits either way, labels the amount after the direction and marks a quick rate", async () => {
    render(<TaxPriceTool layout="embedded" />);
    expect(resultLines()).toEqual(["不含税：10000.00 元", "税额：1300.00 元", "含税：11300.00 元"]);
    expect(pill("常用税率", "13%")).toHaveAttribute("aria-pressed", "true");

    fireEvent.click(pill("换算方向", "不含税→含税"));
    expect(screen.getByLabelText("不含税金额（元）")).toHaveValue("11300");
    fireEvent.click(pill("常用税率", "6%"));
    expect(screen.getByLabelText("税率（%）")).toHaveValue("6");
    expect(pill("常用税率", "13%")).toHaveAttribute("aria-pressed", "false");
    type("不含税金额（元）", "100");
    expect(await copyVia(clipboard, "复制结论")).toBe("不含税 100.00 元，税额 6.00 元，含税 106.00 元（税率 6%）");
    type("税率（%）", "-1");
    expect(alerts()).toEqual(["税率不能为负数"]);
  });
});

describe("折扣与凑单", () => {
  it("applies the discount and the threshold, hints at the gap and copies the conclusion", async () => {
    render(<DiscountTool layout="embedded" />);
    expect(resultLines()).toEqual(["折后价：239.20 元", "实付：219.20 元 · 优惠：79.80 元（26.69%）"]);
    type("满减门槛（可空）", "300");
    expect(screen.getByText("还差 1 元可减 20 元")).toBeInTheDocument();
    expect(await copyVia(clipboard, "复制结论")).toBe("原价 299.00，折后 239.20，实付 239.20，省 59.80（20.00%）；还差 1 元可减 20 元");

    fireEvent.click(pill("折扣方式", "减百分之几"));
    type("折扣（%）", "10");
    type("满减门槛（可空）", "");
    expect(resultLines()).toEqual(["折后价：269.10 元", "实付：269.10 元 · 优惠：29.90 元（10.00%）"]);
    fireEvent.click(pill("折扣方式", "几折"));
    type("折扣（几折）", "0");
    expect(alerts()).toEqual(["几折须在 0–10 之间（不含 0）"]);
  });
});

describe("年化收益率", () => {
  it("shows the CAGR with its doubling time, or the note when there is none", async () => {
    render(<CagrTool layout="embedded" />);
    expect(resultLines()).toEqual(["总收益率：100.00%", "CAGR：14.87%", "按 72 法则约 4.84 年翻倍"]);
    expect(await copyVia(clipboard, "复制结论")).toBe("总收益 100.00%，年化(CAGR) 14.87%，按 72 法则约 4.84 年翻倍");
    type("期末价值", "0");
    expect(resultLines()).toEqual(["总收益率：-100.00%", "CAGR：-100.00%"]);
    expect(screen.getByText("收益非正，无法估算翻倍年数")).toBeInTheDocument();
    type("持有年数", "0");
    expect(alerts()).toEqual(["持有年数必须大于 0"]);
  });
});
