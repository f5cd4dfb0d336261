// 体脂率: body fat by the U.S. Navy tape method.
import { fixed } from "../numberFormat";

export type Sex = "male" | "female";

export const BODY_FAT_DEFAULTS = { sex: "male" as Sex, heightCm: 170, neckCm: 38, waistCm: 80, hipCm: 90 };
export const BODY_FAT_LABELS = { heightCm: "身高 cm", neckCm: "颈围 cm", waistCm: "腰围 cm", hipCm: "臀围 cm" };

export function sexToggleText(sex: Sex): string {
  return `${sex === "male" ? "男" : "女"}，点此切换`;
}

/** Percentage of body fat, or null when the girths make no sense. */
export function navyBodyFat(sex: Sex, heightCm: number, neckCm: number, waistCm: number, hipCm: number): number | null {
  if (sex === "male") {
    const d = waistCm - neckCm;
    if (!(d > 0)) return null;
    return 495 / (1.0324 - 0.19077 * Math.log10(d) + 0.15456 * Math.log10(heightCm)) - 450;
  }
  const d = waistCm + hipCm - neckCm;
  if (!(d > 0)) return null;
  return 495 / (1.29579 - 0.35004 * Math.log10(d) + 0.221 * Math.log10(heightCm)) - 450;
}

export function bodyFatLine(value: number | null): string {
  return value !== null && Number.isFinite(value) ? `体脂率约 ${fixed(value, 1)}%` : "围度填得不合理";
}
