// 复利计算: a principal compounded k times a year.
import { fixed } from "../numberFormat";

export const COMPOUND_DEFAULTS = { principal: 10000, annualRatePercent: 3, years: 10, timesPerYear: 1 };
export const COMPOUND_LABELS = { principal: "本金", rate: "年利率 %", years: "年数", times: "每年计息次数" };

export function compoundAmount(principal: number, annualRatePercent: number, years: number, timesPerYear: number) {
  const k = timesPerYear;
  const amount = principal * (1 + annualRatePercent / 100 / k) ** (k * years);
  const interest = amount - principal;
  return { amount, interest, line: `到期 ${fixed(amount, 2)}，利息 ${fixed(interest, 2)}` };
}
