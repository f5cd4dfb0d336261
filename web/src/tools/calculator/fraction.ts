// 分数计算: one operation on two fractions, reduced, mixed and decimal.
import { roundTo } from "../numberFormat";
import { fail, succeed, type Outcome } from "../result";

export type FractionOp = "+" | "-" | "*" | "/";

export const FRACTION_OPS: { id: FractionOp; label: string }[] = [
  { id: "+", label: "+" },
  { id: "-", label: "−" },
  { id: "*", label: "×" },
  { id: "/", label: "÷" },
];
export const FRACTION_DEFAULTS = { aNum: "1", aDen: "2", bNum: "1", bDen: "3", op: "+" as FractionOp };

function gcd(a: number, b: number): number {
  a = Math.abs(a);
  b = Math.abs(b);
  while (b) [a, b] = [b, a % b];
  return a;
}

export function reduceFraction(num: number, den: number): { num: number; den: number } {
  if (den < 0) {
    num = -num;
    den = -den;
  }
  const g = gcd(num, den) || 1;
  // "+ 0" folds a negative zero numerator into 0.
  return { num: num / g + 0, den: den / g };
}

export function fractionText(num: number, den: number): string {
  return den === 1 ? String(num) : `${num}/${den}`;
}

/** Whole part truncated towards zero; a negative value subtracts its fraction so the text keeps its value. */
export function mixedText(num: number, den: number): string {
  if (den === 1) return String(num);
  if (Math.abs(num) < den) return `${num}/${den}`;
  const whole = Math.trunc(num / den);
  const rest = Math.abs(num) % den;
  if (rest === 0) return String(whole);
  return `${whole}${num < 0 ? "-" : "+"}${rest}/${den}`;
}

export interface FractionResult {
  num: number;
  den: number;
  simplified: string;
  mixed: string;
  decimal: number;
  summaryText: string;
}

export function fractionCalc(input: {
  aNum: string | number;
  aDen: string | number;
  bNum: string | number;
  bDen: string | number;
  op: FractionOp;
}): Outcome<FractionResult> {
  const [a, b, c, d] = [input.aNum, input.aDen, input.bNum, input.bDen].map(Number);
  if (![a, b, c, d].every(Number.isFinite)) return fail("请输入有效数字");
  if (![a, b, c, d].every(Number.isInteger)) return fail("分子分母须为整数");
  if (b === 0 || d === 0) return fail("分母不能为 0");
  if (input.op === "/" && c === 0) return fail("除数不能为 0");
  const [n, m] =
    input.op === "+" ? [a * d + c * b, b * d]
    : input.op === "-" ? [a * d - c * b, b * d]
    : input.op === "*" ? [a * c, b * d]
    : [a * d, b * c];
  const r = reduceFraction(n, m);
  const simplified = fractionText(r.num, r.den);
  const decimal = roundTo(r.num / r.den, 6);
  return succeed({
    num: r.num,
    den: r.den,
    simplified,
    mixed: mixedText(r.num, r.den),
    decimal,
    summaryText: `${simplified}（${decimal}）`,
  });
}
