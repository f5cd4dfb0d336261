// 每日热量: daily energy expenditure with cut, maintain and bulk targets.
import { fail, succeed, type Outcome } from "../result";
import { bodyBmr, type BodyTexts } from "./bmr";

export type ActivityId = "sedentary" | "light" | "moderate" | "high" | "extreme";
export type BmrSource = "body" | "bmr";

export const ACTIVITY_FACTORS: { id: ActivityId; label: string; factor: number }[] = [
  { id: "sedentary", label: "久坐", factor: 1.2 },
  { id: "light", label: "轻度", factor: 1.375 },
  { id: "moderate", label: "中度", factor: 1.55 },
  { id: "high", label: "高度", factor: 1.725 },
  { id: "extreme", label: "极高", factor: 1.9 },
];
export const BMR_SOURCES: { id: BmrSource; label: string }[] = [
  { id: "body", label: "按身体数据算" },
  { id: "bmr", label: "直接填 BMR" },
];
export const TDEE_DEFAULTS = { source: "body" as BmrSource, bmr: "1648.75", activity: "moderate" as ActivityId };
export const TDEE_NOTES = { ranges: "减脂建议区间 80%–90%，增肌 105%–115%", disclaimer: "仅按公式估算，不构成医学建议" };

export function activityPillText(a: { label: string; factor: number }): string {
  return `${a.label} ${a.factor}`;
}

export interface TdeeInput {
  source: BmrSource;
  body: BodyTexts;
  bmrText: string;
  activity: ActivityId;
}

export interface TdeeResult {
  hints: string[];
  bmr: number;
  factor: number;
  tdee: number;
  cut: number;
  maintain: number;
  bulk: number;
  lines: string[];
  copyText: string;
}

export function tdeeCalc(input: TdeeInput): Outcome<TdeeResult> {
  let bmr: number;
  let hints: string[] = [];
  if (input.source === "bmr") {
    bmr = Number(input.bmrText);
    if (!Number.isFinite(bmr) || bmr <= 0) return fail("请输入有效的 BMR");
  } else {
    const r = bodyBmr(input.body);
    if (!r.ok) return r;
    bmr = r.bmr;
    hints = r.hints;
  }
  const factor = ACTIVITY_FACTORS.find((a) => a.id === input.activity)?.factor ?? 1.55;
  const tdee = bmr * factor;
  const cut = Math.round(tdee * 0.85);
  const maintain = Math.round(tdee);
  const bulk = Math.round(tdee * 1.1);
  return succeed({
    hints,
    bmr,
    factor,
    tdee,
    cut,
    maintain,
    bulk,
    lines: [
      `BMR ${Math.round(bmr)} × ${factor}`,
      `TDEE：${maintain} kcal/天`,
      `减脂（85%）：${cut} kcal/天`,
      `维持（100%）：${maintain} kcal/天`,
      `增肌（110%）：${bulk} kcal/天`,
    ],
    copyText: `TDEE ${maintain}；减脂 ${cut}；维持 ${maintain}；增肌 ${bulk}（kcal/天）`,
  });
}
