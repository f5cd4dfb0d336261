// 个税计算: cumulative monthly withholding of individual income tax on wages.
import { fixed } from "../numberFormat";

export interface TaxBracket {
  upTo: number;
  rate: number;
  quickDeduction: number;
}

export const TAX_BRACKETS: TaxBracket[] = [
  { upTo: 36000, rate: 0.03, quickDeduction: 0 },
  { upTo: 144000, rate: 0.1, quickDeduction: 2520 },
  { upTo: 300000, rate: 0.2, quickDeduction: 16920 },
  { upTo: 420000, rate: 0.25, quickDeduction: 31920 },
  { upTo: 660000, rate: 0.3, quickDeduction: 52920 },
  { upTo: 960000, rate: 0.35, quickDeduction: 85920 },
  { upTo: Infinity, rate: 0.45, quickDeduction: 181920 },
];

export const INCOME_TAX_NOTE = "工资薪金累计预扣法。减除费用 5000 元×月数。此前各月收入按与本月相同估算。";
export const INCOME_TAX_LABELS = {
  monthlyIncome: "本月税前工资",
  month: "本月第几个月",
  monthlySpecial: "每月专项扣除",
  extraDeduction: "累计专项附加",
  withheld: "此前已预扣",
};

/** Defaults, with the month the tool opens in. */
export function incomeTaxDefaults(now: Date = new Date()): IncomeTaxInput {
  return { monthlyIncome: 10000, month: now.getMonth() + 1, monthlySpecial: 0, extraDeduction: 0, withheld: 0 };
}

export interface IncomeTaxInput {
  monthlyIncome: number;
  month: number;
  monthlySpecial: number;
  extraDeduction: number;
  withheld: number;
}

export interface IncomeTaxResult {
  cumulativeIncome: number;
  threshold: number;
  taxable: number;
  cumulativeTax: number;
  thisMonth: number;
}

export function annualTaxByBracket(taxable: number): number {
  const row = TAX_BRACKETS.find((b) => b.upTo >= taxable) ?? TAX_BRACKETS[TAX_BRACKETS.length - 1];
  return Math.max(0, taxable * row.rate - row.quickDeduction);
}

export function incomeTaxWithholding(input: IncomeTaxInput): IncomeTaxResult {
  let months = Math.floor(input.month);
  if (months === 0 || Number.isNaN(months)) months = 1;
  months = Math.min(12, Math.max(1, months));
  const cumulativeIncome = input.monthlyIncome * months;
  const threshold = 5000 * months;
  const special = input.monthlySpecial * months;
  const taxable = Math.max(0, cumulativeIncome - threshold - special - input.extraDeduction);
  const cumulativeTax = annualTaxByBracket(taxable);
  return { cumulativeIncome, threshold, taxable, cumulativeTax, thisMonth: Math.max(0, cumulativeTax - input.withheld) };
}

export function incomeTaxLines(r: IncomeTaxResult): string[] {
  return [
    `累计应纳税所得额 ${fixed(r.taxable, 2)}`,
    `累计应纳税额 ${fixed(r.cumulativeTax, 2)}`,
    `本月应预扣 ${fixed(r.thisMonth, 2)}`,
  ];
}
