// 欧姆定律: from two of voltage, current, resistance and power, the other two.
import { fail, succeed, type Outcome } from "../result";

export type OhmKey = "v" | "i" | "r" | "p";

export const OHM_QUANTITIES: { key: OhmKey; name: string; unit: string; fieldLabel: string }[] = [
  { key: "v", name: "电压", unit: "V", fieldLabel: "电压 V（伏特）" },
  { key: "i", name: "电流", unit: "A", fieldLabel: "电流 I（安培）" },
  { key: "r", name: "电阻", unit: "Ω", fieldLabel: "电阻 R（欧姆）" },
  { key: "p", name: "功率", unit: "W", fieldLabel: "功率 P（瓦特）" },
];
export const OHM_NOTE = "任填两个量，其余留空，自动求另外两个";
export const OHM_NEGATIVE_NOTE = "含负值（非常规电路参数，仅作数学结果）";

export type OhmValues = Record<OhmKey, number>;

export interface OhmResult {
  values: OhmValues;
  lines: string[];
  text: string;
  negativeNote: string | null;
}

/** Four decimals without trailing zeros, but never fewer than two. */
export function formatOhmValue(x: number): string {
  const [whole, decimals = ""] = x.toFixed(4).split(".");
  const kept = decimals.replace(/0+$/, "").padEnd(2, "0");
  return `${whole}.${kept}`;
}

function solvePair(k: Partial<OhmValues>): Outcome<{ values: OhmValues }> {
  const { v, i, r, p } = k;
  const done = (values: OhmValues) => succeed({ values });
  if (v !== undefined && i !== undefined) {
    if (i === 0) return fail("电流为 0，无法求电阻");
    return done({ v, i, r: v / i, p: v * i });
  }
  if (v !== undefined && r !== undefined) {
    if (r === 0) return fail("电阻为 0，无法求电流");
    return done({ v, i: v / r, r, p: (v * v) / r });
  }
  if (v !== undefined && p !== undefined) {
    if (v === 0) return fail("电压为 0，无法求电流");
    return done({ v, i: p / v, r: (v * v) / p, p });
  }
  if (i !== undefined && r !== undefined) return done({ v: i * r, i, r, p: i * i * r });
  if (i !== undefined && p !== undefined) {
    if (i === 0) return fail("电流为 0，无法求电压");
    return done({ v: p / i, i, r: p / (i * i), p });
  }
  const rr = r as number;
  const pp = p as number;
  if (rr === 0) return fail("电阻为 0，无法求电压与电流");
  if (pp * rr < 0) return fail("功率与电阻异号，无法求实数电压/电流");
  const current = Math.sqrt(pp / rr);
  return done({ v: current * rr, i: current, r: rr, p: pp });
}

export function ohmSolve(texts: Record<OhmKey, string>): Outcome<OhmResult> {
  const known: Partial<OhmValues> = {};
  for (const q of OHM_QUANTITIES) {
    const raw = texts[q.key].trim();
    if (raw === "") continue;
    const n = Number(raw);
    if (!Number.isFinite(n)) return fail(`${q.name} 不是有效数字`);
    known[q.key] = n;
  }
  const count = Object.keys(known).length;
  if (count < 2) return fail("请至少填写两个量");
  if (count > 2) return fail("请只填写两个量，其余留空");
  const solved = solvePair(known);
  if (!solved.ok) return solved;
  const { values } = solved;
  if (!Object.values(values).every(Number.isFinite)) return fail("计算结果无效（可能除零）");
  const lines = [
    `电压 V = ${formatOhmValue(values.v)} V`,
    `电流 I = ${formatOhmValue(values.i)} A`,
    `电阻 R = ${formatOhmValue(values.r)} Ω`,
    `功率 P = ${formatOhmValue(values.p)} W`,
  ];
  const negative = Object.values(values).some((x) => x < 0);
  return succeed({ values, lines, text: lines.join("\n"), negativeNote: negative ? OHM_NEGATIVE_NOTE : null });
}
