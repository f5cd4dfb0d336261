// 贷款计算 and 房贷计算: one equal-instalment calculator under two titles.
import { fixed } from "../numberFormat";

export type LoanTitle = "贷款" | "房贷";
export const LOAN_DEFAULTS = { principal: 1000000, annualRatePercent: 3.1, years: 30 };

export function loanFieldLabels(title: LoanTitle) {
  return { principal: `${title}本金`, rate: "年利率 %", years: "年数" };
}

export interface LoanResult {
  payment: number;
  totalInterest: number;
  line: string;
}

/** Equal monthly payment; no validation, non-finite values print as they come out. */
export function loanPayment(principal: number, annualRatePercent: number, years: number): LoanResult {
  const n = years * 12;
  const r = annualRatePercent / 100 / 12;
  const payment = r === 0 ? principal / n : (principal * r * (1 + r) ** n) / ((1 + r) ** n - 1);
  const totalInterest = payment * n - principal;
  return { payment, totalInterest, line: `月供 ${fixed(payment, 2)}，总利息 ${fixed(totalInterest, 2)}` };
}
