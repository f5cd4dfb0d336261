// 统计量: count, sum, mean, median, modes, range, variance and standard deviation.
import { roundTo } from "../numberFormat";
import { fail, succeed, type Outcome } from "../result";
import { LIST_SEPARATORS } from "./gcdLcm";

export type StatMode = "population" | "sample";

export const STAT_MODES: { id: StatMode; label: string }[] = [
  { id: "population", label: "总体" },
  { id: "sample", label: "样本" },
];
export const STAT_DEFAULT = "2,4,4,4,5,5,7,9";
export const STAT_LABEL = "一组数字（逗号、空格或换行分隔）";

export interface StatResult {
  count: number;
  sum: number;
  mean: number;
  median: number;
  modes: number[];
  min: number;
  max: number;
  range: number;
  variance: number;
  stdDev: number;
  mode: StatMode;
  summaryText: string;
}

export function basicStats(text: string, mode: StatMode): Outcome<StatResult> {
  const items = text.trim().split(LIST_SEPARATORS).filter((x) => x !== "");
  if (items.length === 0) return fail("请输入至少 1 个数字");
  const values = items.map(Number);
  if (!values.every(Number.isFinite)) return fail("请输入有效数字（逗号、空格或换行分隔）");
  const n = values.length;
  const sum = values.reduce((a, b) => a + b, 0);
  const mean = sum / n;
  const sorted = [...values].sort((a, b) => a - b);
  const median = n % 2 === 1 ? sorted[(n - 1) / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;

  const counts = new Map<number, number>();
  for (const v of values) counts.set(v, (counts.get(v) ?? 0) + 1);
  const top = Math.max(...counts.values());
  const modes = n > 1 && top === 1 ? [] : [...counts].filter(([, c]) => c === top).map(([v]) => v).sort((a, b) => a - b);

  const min = sorted[0];
  const max = sorted[n - 1];
  const squares = values.reduce((acc, v) => acc + (v - mean) ** 2, 0);
  const rawVariance = n === 1 ? 0 : squares / (mode === "sample" ? n - 1 : n);
  const r = {
    count: n,
    sum: roundTo(sum, 6),
    mean: roundTo(mean, 6),
    median: roundTo(median, 6),
    modes,
    min,
    max,
    range: max - min,
    variance: roundTo(rawVariance, 4),
    stdDev: roundTo(Math.sqrt(rawVariance), 4),
    mode,
  };
  const label = mode === "sample" ? "样本" : "总体";
  const modesText = modes.length ? modes.join("、") : "无";
  const summaryText =
    `n=${n}，和=${r.sum}，均值=${r.mean}，中位数=${r.median}，众数=${modesText}，` +
    `最小=${min}，最大=${max}，极差=${r.range}，${label}方差=${r.variance}，标准差=${r.stdDev}`;
  return succeed({ ...r, summaryText });
}

export function statLines(r: StatResult): string[] {
  return [
    `个数：${r.count}`,
    `总和：${r.sum}`,
    `均值：${r.mean}`,
    `中位数：${r.median}`,
    `众数：${r.modes.length ? r.modes.join("、") : "无"}`,
    `最小 ${r.min} · 最大 ${r.max} · 极差 ${r.range}`,
    `${r.mode === "sample" ? "样本" : "总体"}方差：${r.variance}`,
    `标准差：${r.stdDev}`,
  ];
}
