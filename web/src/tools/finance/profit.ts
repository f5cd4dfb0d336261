// 利润率: gross margin and mark-up.
import { fixed } from "../numberFormat";

export const PROFIT_DEFAULTS = { cost: 80, price: 100 };
export const PROFIT_LABELS = { cost: "成本", price: "售价" };

export function profitRates(cost: number, price: number) {
  const margin = price === 0 ? 0 : ((price - cost) / price) * 100;
  const markup = cost === 0 ? 0 : ((price - cost) / cost) * 100;
  return { margin, markup, line: `毛利率 ${fixed(margin, 2)}%，加成率 ${fixed(markup, 2)}%` };
}
