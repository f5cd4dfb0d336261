// 含税不含税: split a price into the net amount and the tax, either way.
import { fixed, round2, shortest } from "../numberFormat";
import { fail, succeed, type Outcome } from "../result";

export type TaxDirection = "inclusive_to_exclusive" | "exclusive_to_inclusive";

export const TAX_DIRECTIONS: { id: TaxDirection; label: string; amountLabel: string }[] = [
  { id: "inclusive_to_exclusive", label: "含税→不含税", amountLabel: "含税金额（元）" },
  { id: "exclusive_to_inclusive", label: "不含税→含税", amountLabel: "不含税金额（元）" },
];
export const QUICK_TAX_RATES = [1, 3, 6, 9, 13];
export const TAX_PRICE_DEFAULTS = { direction: "inclusive_to_exclusive" as TaxDirection, amount: "11300", ratePercent: "13" };
export const TAX_PRICE_NOTE = "含税价 = 不含税价 × (1 + 税率)";

export interface TaxPriceInput {
  amount: string | number;
  ratePercent: string | number;
  direction: TaxDirection;
}

export interface TaxPriceResult {
  exclusive: number;
  tax: number;
  inclusive: number;
  summaryText: string;
}

export function taxPriceSplit(input: TaxPriceInput): Outcome<TaxPriceResult> {
  const amount = Number(input.amount);
  const rate = Number(input.ratePercent);
  if (!Number.isFinite(amount) || !Number.isFinite(rate)) return fail("请输入有效数字");
  if (amount < 0) return fail("金额不能为负数");
  if (rate < 0) return fail("税率不能为负数");
  const i = rate / 100;
  let exclusive = 0;
  let inclusive = 0;
  if (amount !== 0) {
    if (input.direction === "inclusive_to_exclusive") {
      exclusive = amount / (1 + i);
      inclusive = amount;
    } else {
      exclusive = amount;
      inclusive = amount * (1 + i);
    }
  }
  const tax = round2(inclusive - exclusive);
  exclusive = round2(exclusive);
  inclusive = round2(inclusive);
  return succeed({
    exclusive,
    tax,
    inclusive,
    summaryText: `不含税 ${fixed(exclusive, 2)} 元，税额 ${fixed(tax, 2)} 元，含税 ${fixed(inclusive, 2)} 元（税率 ${shortest(rate)}%）`,
  });
}

export function taxPriceLines(r: TaxPriceResult): string[] {
  return [`不含税：${fixed(r.exclusive, 2)} 元`, `税额：${fixed(r.tax, 2)} 元`, `含税：${fixed(r.inclusive, 2)} 元`];
}
