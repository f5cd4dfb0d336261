// 存款利息: deposit interest, simple or compounded yearly or monthly, with interest tax and schedule.
import { fixed, money, round2 } from "../numberFormat";
import { fail, succeed, type Outcome } from "../result";

export type TermUnit = "year" | "month" | "day";
export type SavingMode = "simple" | "compound_year" | "compound_month";

export const TERM_UNITS: { id: TermUnit; label: string }[] = [
  { id: "year", label: "年" },
  { id: "month", label: "月" },
  { id: "day", label: "天" },
];
export const SAVING_MODES: { id: SavingMode; label: string }[] = [
  { id: "simple", label: "单利" },
  { id: "compound_year", label: "复利·按年" },
  { id: "compound_month", label: "复利·按月" },
];
export const SAVING_DEFAULTS = {
  principal: "100000",
  annualRatePercent: "2.5",
  term: "3",
  termUnit: "year" as TermUnit,
  taxPercent: "0",
  mode: "simple" as SavingMode,
};
export const SAVING_TAX_NOTE = "当前中国储蓄存款利息税为 0%，如需按历史税率计算可手动调整";

/** The schedule has one row per compounding period; past this many years it would stall the page. */
export const MAX_SAVING_YEARS = 1000;

export interface SavingInput {
  principal: string | number;
  annualRatePercent: string | number;
  term: string | number;
  termUnit: TermUnit;
  mode: SavingMode;
  taxPercent: string | number;
}

export interface ScheduleRow {
  period: number;
  interest: number;
  balance: number;
}

export interface SavingResult {
  principal: number;
  interestGross: number;
  interestNet: number;
  total: number;
  years: number;
  effectiveAnnualPercent: number;
  rateWarning: string | null;
  schedule: ScheduleRow[];
}

/** Compounds per period, adding a last partial period when the count has a fraction. */
function compoundSchedule(principal: number, ratePerPeriod: number, periods: number): ScheduleRow[] {
  const rows: ScheduleRow[] = [];
  let balance = principal;
  const whole = Math.floor(periods);
  for (let k = 1; k <= whole; k++) {
    const previous = balance;
    balance *= 1 + ratePerPeriod;
    rows.push({ period: k, interest: round2(balance - previous), balance: round2(balance) });
  }
  if (periods > whole) {
    const final = principal * (1 + ratePerPeriod) ** periods;
    rows.push({ period: whole + 1, interest: round2(final - balance), balance: round2(final) });
  }
  return rows;
}

export function savingInterest(input: SavingInput): Outcome<SavingResult> {
  const principal = Number(input.principal);
  const rate = Number(input.annualRatePercent);
  const term = Number(input.term);
  const tax = Number(input.taxPercent);
  if (![principal, rate, term, tax].every(Number.isFinite)) return fail("请输入有效数字");
  if (principal <= 0) return fail("本金必须大于 0");
  if (rate < 0) return fail("年利率不能为负");
  if (term <= 0) return fail("期限必须大于 0");
  if (tax < 0 || tax > 100) return fail("利息税率需在 0–100% 之间");

  const years = input.termUnit === "month" ? term / 12 : input.termUnit === "day" ? term / 365 : term;
  if (years > MAX_SAVING_YEARS) return fail(`期限不能超过 ${MAX_SAVING_YEARS} 年`);
  const c = rate / 100;
  let interest: number;
  let schedule: ScheduleRow[];
  if (input.mode === "compound_year") {
    interest = principal * (1 + c) ** years - principal;
    schedule = compoundSchedule(principal, c, years);
  } else if (input.mode === "compound_month") {
    interest = principal * (1 + c / 12) ** (years * 12) - principal;
    schedule = compoundSchedule(principal, c / 12, years * 12);
  } else {
    interest = principal * c * years;
    schedule = [{ period: 1, interest: round2(interest), balance: round2(principal + interest) }];
  }
  const interestNet = interest * (1 - tax / 100);
  const total = principal + interestNet;
  return succeed({
    principal: round2(principal),
    interestGross: round2(interest),
    interestNet: round2(interestNet),
    total: round2(total),
    years,
    effectiveAnnualPercent: ((total / principal) ** (1 / years) - 1) * 100,
    rateWarning: rate > 100 ? "年利率超过 100%，请确认是否输入正确" : null,
    schedule,
  });
}

export function savingLines(r: SavingResult) {
  return {
    interest: `利息（税后）：${money(r.interestNet)} 元`,
    total: `本息合计：${money(r.total)} 元`,
    effective: `实际年化约 ${fixed(r.effectiveAnnualPercent, 4)}%（按期限折算）`,
    copyText: money(r.total),
  };
}
