// 年化收益率: total return, CAGR and the rule of 72.
import { fixed, round2 } from "../numberFormat";
import { fail, succeed, type Outcome } from "../result";

export const CAGR_DEFAULTS = { start: "10000", end: "20000", years: "5" };
export const CAGR_LABELS = { start: "初始投入", end: "期末价值", years: "持有年数" };
export const CAGR_NOTES = { noDoubling: "收益非正，无法估算翻倍年数", formula: "CAGR = (期末/期初)^(1/年数) − 1" };

export interface CagrInput {
  start: string | number;
  end: string | number;
  years: string | number;
}

export interface CagrResult {
  totalReturnPercent: number;
  cagrPercent: number;
  doubleYears: number | null;
  summaryText: string;
}

export function cagrReturn(input: CagrInput): Outcome<CagrResult> {
  const start = Number(input.start);
  const end = Number(input.end);
  const years = Number(input.years);
  if (![start, end, years].every(Number.isFinite)) return fail("请输入有效数字");
  if (start <= 0) return fail("初始投入必须大于 0");
  if (years <= 0) return fail("持有年数必须大于 0");
  if (end < 0) return fail("期末价值不能为负");
  const totalReturnPercent = round2(((end - start) / start) * 100);
  const cagrPercent = end === 0 ? -100 : round2(((end / start) ** (1 / years) - 1) * 100);
  const doubleYears = cagrPercent > 0 ? round2(72 / cagrPercent) : null;
  let summaryText = `总收益 ${fixed(totalReturnPercent, 2)}%，年化(CAGR) ${fixed(cagrPercent, 2)}%`;
  if (doubleYears !== null) summaryText += `，按 72 法则约 ${fixed(doubleYears, 2)} 年翻倍`;
  return succeed({ totalReturnPercent, cagrPercent, doubleYears, summaryText });
}

export function cagrLines(r: CagrResult): string[] {
  return [
    `总收益率：${fixed(r.totalReturnPercent, 2)}%`,
    `CAGR：${fixed(r.cagrPercent, 2)}%`,
    r.doubleYears !== null ? `按 72 法则约 ${fixed(r.doubleYears, 2)} 年翻倍` : CAGR_NOTES.noDoubling,
  ];
}
