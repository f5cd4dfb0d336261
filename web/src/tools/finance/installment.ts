// 分期真实利率: the real rate of an instalment plan, as the monthly IRR of its cash flows.
import { fixed, round2, round4 } from "../numberFormat";
import { fail, succeed, type Outcome } from "../result";

export const INSTALLMENT_DEFAULTS = { principal: "12000", periods: "12", monthlyFeePercent: "0.6", upfrontFee: "0" };
export const INSTALLMENT_NOTES = {
  upfront: "一次性手续费默认计入首期还款",
  method: "真实年化按现金流 IRR 计算；银行/平台宣传的「月费率×12」不是真实利率",
};
/** Every rate search step visits each period; beyond this the page would stall. */
export const MAX_PERIODS = 1200;

export interface InstallmentInput {
  principal: string | number;
  periods: string | number;
  monthlyFeePercent: string | number;
  upfrontFee: string | number;
}

export interface InstallmentResult {
  monthlyPayment: number;
  totalFee: number;
  totalRepay: number;
  monthlyRatePercent: number;
  aprPercent: number;
  earPercent: number;
  nominalAprPercent: number;
  multiple: number;
  summaryText: string;
}

/** Monthly rate at which the plan's payments are worth the principal, or null when there is none. */
export function monthlyIrr(principal: number, payment: number, periods: number, upfrontFee: number): number | null {
  if (Math.abs(payment * periods + upfrontFee - principal) < 1e-12) return 0;
  const npv = (i: number): number => {
    let sum = -principal;
    for (let k = 1; k <= periods; k++) {
      const cash = k === 1 ? payment + upfrontFee : payment;
      sum += cash / (1 + i) ** k;
    }
    return sum;
  };
  let lo = -0.99;
  let hi = 1;
  let fLo = npv(lo);
  let fHi = npv(hi);
  if (!Number.isFinite(fLo) || !Number.isFinite(fHi)) return null;
  for (let widenings = 0; Math.sign(fLo) === Math.sign(fHi) && hi < 10 && widenings < 40; widenings++) {
    hi *= 1.5;
    fHi = npv(hi);
  }
  if (Math.sign(fLo) === Math.sign(fHi)) return null;
  let mid = (lo + hi) / 2;
  for (let step = 0; step < 200; step++) {
    mid = (lo + hi) / 2;
    const fMid = npv(mid);
    if (Math.abs(fMid) < 1e-10 || hi - lo < 1e-14) return mid;
    if (fLo * fMid <= 0) hi = mid;
    else {
      lo = mid;
      fLo = fMid;
    }
  }
  return mid;
}

export function installmentRealRate(input: InstallmentInput): Outcome<InstallmentResult> {
  const principal = Number(input.principal);
  const periods = Number(input.periods);
  const feeRate = Number(input.monthlyFeePercent);
  const upfrontRaw = Number(input.upfrontFee);
  const upfront = Number.isNaN(upfrontRaw) ? 0 : upfrontRaw;
  if (![principal, periods, feeRate, upfront].every(Number.isFinite)) return fail("请输入有效数字");
  if (principal <= 0) return fail("分期本金必须大于 0");
  if (!Number.isInteger(periods) || periods < 1) return fail("期数须为正整数");
  if (periods > MAX_PERIODS) return fail(`期数不能超过 ${MAX_PERIODS}`);
  if (feeRate < 0) return fail("每期费率不能为负");
  if (upfront < 0) return fail("一次性手续费不能为负");

  const feePart = (feeRate / 100) * principal;
  const payment = principal / periods + feePart;
  const totalFee = feePart * periods + upfront;
  const totalRepay = principal + totalFee;
  const firstPayment = payment + upfront;
  const monthlyPayment = round2(payment);
  const nominalAprPercent = round4(feeRate * 12);
  const amounts = (x: number) => fixed(round2(x), 2);

  if (feeRate === 0 && upfront === 0) {
    return succeed({
      monthlyPayment,
      totalFee: round2(totalFee),
      totalRepay: round2(totalRepay),
      monthlyRatePercent: 0,
      aprPercent: 0,
      earPercent: 0,
      nominalAprPercent,
      multiple: 0,
      summaryText: `每期还款 ${amounts(payment)} 元，总手续费 0.00 元，总还款 ${amounts(totalRepay)} 元；真实年化 0%`,
    });
  }

  const p = monthlyIrr(principal, payment, periods, upfront);
  if (p === null) return fail("现金流异常，无法计算真实利率");
  const monthlyRatePercent = round4(p * 100);
  const aprPercent = round4(p * 12 * 100);
  const earPercent = round4(((1 + p) ** 12 - 1) * 100);
  const multiple = nominalAprPercent > 0 ? round2(aprPercent / nominalAprPercent) : 0;
  let summaryText =
    `每期还款 ${amounts(payment)} 元，总手续费 ${amounts(totalFee)} 元，总还款 ${amounts(totalRepay)} 元；` +
    `真实月利率 ${fixed(monthlyRatePercent, 4)}%，真实年化(APR) ${fixed(aprPercent, 4)}%，有效年利率 ${fixed(earPercent, 4)}%`;
  if (upfront > 0) summaryText += `（首期实付 ${amounts(firstPayment)} 元，含一次性手续费）`;
  return succeed({
    monthlyPayment,
    totalFee: round2(totalFee),
    totalRepay: round2(totalRepay),
    monthlyRatePercent,
    aprPercent,
    earPercent,
    nominalAprPercent,
    multiple,
    summaryText,
  });
}

export function installmentLines(r: InstallmentResult): string[] {
  const nominal = `名义年化（费率×12）= ${fixed(r.nominalAprPercent, 4)}%`;
  return [
    `每期还款：${fixed(r.monthlyPayment, 2)} 元`,
    `总手续费：${fixed(r.totalFee, 2)} 元 · 总还款：${fixed(r.totalRepay, 2)} 元`,
    `真实月利率：${fixed(r.monthlyRatePercent, 4)}%`,
    `真实年化 (APR)：${fixed(r.aprPercent, 4)}%`,
    `有效年利率：${fixed(r.earPercent, 4)}%`,
    r.nominalAprPercent > 0 ? `${nominal}，真实年化约为它的 ${fixed(r.multiple, 2)} 倍` : nominal,
  ];
}
