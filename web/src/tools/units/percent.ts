// 百分比计算: four percentage questions.
import { shortest, significant } from "../numberFormat";
import { fail, succeed, type Outcome } from "../result";

export type PercentMode = "part_of_whole" | "change" | "what_is_percent" | "reverse";

export const PERCENT_MODES: { id: PercentMode; label: string; fieldA: string; fieldB: string }[] = [
  { id: "part_of_whole", label: "A 是 B 的几%", fieldA: "部分", fieldB: "整体" },
  { id: "change", label: "涨跌幅", fieldA: "原值", fieldB: "新值" },
  { id: "what_is_percent", label: "A% 的 B", fieldA: "百分比", fieldB: "基数" },
  { id: "reverse", label: "B 是多少的 A%", fieldA: "百分比", fieldB: "结果" },
];

export const PERCENT_DEFAULTS = { mode: "part_of_whole" as PercentMode, a: "25", b: "100" };

export type PercentResult = Outcome<{ result: number; label: string; line: string }>;

export function percentQuestion(mode: PercentMode, aInput: string | number, bInput: string | number): PercentResult {
  const a = Number(aInput);
  const b = Number(bInput);
  if (!Number.isFinite(a) || !Number.isFinite(b)) return fail("请输入有效数字");
  const A = shortest(a);
  const B = shortest(b);
  let result: number;
  let label: string;
  switch (mode) {
    case "part_of_whole":
      if (b === 0) return fail("整体不能为 0");
      result = (a / b) * 100;
      label = `${A} 是 ${B} 的百分比`;
      break;
    case "change":
      if (a === 0) return fail("原值不能为 0");
      result = ((b - a) / a) * 100;
      label = `从 ${A} 到 ${B} 的涨跌幅`;
      break;
    case "what_is_percent":
      result = (a / 100) * b;
      label = `${A}% 的 ${B} 是多少`;
      break;
    case "reverse":
      if (a === 0) return fail("百分比不能为 0");
      result = b / (a / 100);
      label = `${B} 是多少的 ${A}%`;
      break;
  }
  const suffix = mode === "part_of_whole" || mode === "change" ? "%" : "";
  return succeed({ result, label, line: `${label}：${significant(result, 10)}${suffix}` });
}
