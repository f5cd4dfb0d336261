// BMI and its Chinese adult category.
import { fixed } from "../numberFormat";

export const BMI_DEFAULTS = { heightCm: 170, weightKg: 65 };
export const BMI_LABELS = { heightCm: "身高 cm", weightKg: "体重 kg" };

export function bmiCategory(heightCm: number, weightKg: number) {
  const bmi = heightCm === 0 ? 0 : weightKg / (heightCm / 100) ** 2;
  const category = bmi < 18.5 ? "偏瘦" : bmi < 24 ? "正常" : bmi < 28 ? "超重" : "肥胖";
  return { bmi, category, line: `BMI ${fixed(bmi, 1)}，${category}` };
}
