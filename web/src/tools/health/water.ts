// 饮水量: recommended daily water.
import { fail, succeed, type Outcome } from "../result";

export type Climate = "cold" | "temperate" | "hot";

export const CLIMATES: { id: Climate; label: string; ml: number }[] = [
  { id: "cold", label: "寒冷", ml: -300 },
  { id: "temperate", label: "温带", ml: 0 },
  { id: "hot", label: "炎热", ml: 500 },
];
export const WATER_DEFAULTS = { weightKg: "70", exerciseMinutes: "30", climate: "temperate" as Climate };
export const WATER_LABELS = { weightKg: "体重（kg）", exerciseMinutes: "每日运动（分钟）" };
export const WATER_NOTE = "体重×35ml + 运动分钟×12ml + 气候调整；仅供参考";

export interface WaterResult {
  ml: number;
  liters: number;
  cups: number;
  summaryText: string;
  lines: string[];
}

export function dailyWater(input: {
  weightKg: string | number;
  exerciseMinutes: string | number;
  climate: Climate;
}): Outcome<WaterResult> {
  const weight = Number(input.weightKg);
  const minutes = Number(input.exerciseMinutes);
  if (!Number.isFinite(weight) || !Number.isFinite(minutes)) return fail("请输入有效数字");
  if (weight <= 0) return fail("体重必须大于 0");
  if (minutes < 0) return fail("运动分钟不能为负");
  const adjust = CLIMATES.find((c) => c.id === input.climate)?.ml ?? 0;
  const ml = Math.round(weight * 35 + minutes * 12 + adjust);
  const liters = Math.round((ml / 1000) * 100) / 100;
  const cups = Math.round(ml / 250);
  return succeed({
    ml,
    liters,
    cups,
    summaryText: `建议每日饮水约 ${ml} ml（${liters} L，约 ${cups} 杯）`,
    lines: [`${liters} L / 天（${ml} ml）`, `约 ${cups} 杯（按 250 ml/杯）`],
  });
}
