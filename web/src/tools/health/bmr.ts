// 基础代谢: basal metabolic rate by the Mifflin–St Jeor equation.
import { fail, succeed, type Outcome } from "../result";
import type { Sex } from "./bodyFat";

export const SEX_OPTIONS: { id: Sex; label: string }[] = [
  { id: "male", label: "男" },
  { id: "female", label: "女" },
];
export const BODY_DEFAULTS = { sex: "male" as Sex, age: "30", heightCm: "175", weightKg: "70" };
export const BODY_LABELS = { age: "年龄（岁）", heightCm: "身高（cm）", weightKg: "体重（kg）" };
export const BMR_NOTES = { resting: "静息状态消耗，不含任何活动", disclaimer: "仅按公式估算，不构成医学建议" };

export interface BodyInput {
  sex: Sex;
  age: number;
  heightCm: number;
  weightKg: number;
}

export function mifflinBmr(body: BodyInput): number {
  const base = 10 * body.weightKg + 6.25 * body.heightCm - 5 * body.age;
  return body.sex === "male" ? base + 5 : base - 161;
}

/** Plausibility hints; they never block a result. */
export function bodyHints(age: number, heightCm: number, weightKg: number): string[] {
  const hints: string[] = [];
  if (age < 10 || age > 120) hints.push("年龄建议在 10–120 岁之间");
  if (heightCm < 80 || heightCm > 250) hints.push("身高建议在 80–250 cm 之间");
  if (weightKg < 20 || weightKg > 300) hints.push("体重建议在 20–300 kg 之间");
  return hints;
}

export interface BodyTexts {
  sex: Sex;
  age: string;
  heightCm: string;
  weightKg: string;
}

/** Checks the three typed values; the BMR is not rounded. */
export function bodyBmr(texts: BodyTexts): Outcome<{ bmr: number; hints: string[] }> {
  const age = Number(texts.age);
  const heightCm = Number(texts.heightCm);
  const weightKg = Number(texts.weightKg);
  if (![age, heightCm, weightKg].every(Number.isFinite)) return fail("请输入有效数字");
  if (age <= 0 || heightCm <= 0 || weightKg <= 0) return fail("年龄、身高、体重须为正数");
  return succeed({ bmr: mifflinBmr({ sex: texts.sex, age, heightCm, weightKg }), hints: bodyHints(age, heightCm, weightKg) });
}

export function bmrFormula(sex: Sex): string {
  return sex === "male" ? "公式：10×体重 + 6.25×身高 − 5×年龄 + 5" : "公式：10×体重 + 6.25×身高 − 5×年龄 − 161";
}

export type BmrView = Outcome<{ hints: string[]; value: number; line: string; formula: string; copyText: string }>;

export function bmrView(texts: BodyTexts): BmrView {
  const r = bodyBmr(texts);
  if (!r.ok) return r;
  const value = Math.round(r.bmr);
  return succeed({
    hints: r.hints,
    value,
    line: `BMR：${value} kcal/天`,
    formula: bmrFormula(texts.sex),
    copyText: `${value} kcal/天`,
  });
}
