import { fail, type Outcome } from "../result";
import { secureInt, secureRandom32, secureUniform, uniqueSecureInts, type Random32 } from "./secure";

export type RandomNumberRequest = { min: string; max: string; count: string; decimals: string; unique: boolean };
export type RandomNumbers = { values: number[]; text: string };

export const DEFAULT_RANDOM_NUMBER_REQUEST: RandomNumberRequest = {
  min: "1",
  max: "100",
  count: "10",
  decimals: "0",
  unique: true,
};

export const RANGE_TOO_WIDE = "整数范围过大，请缩小范围";

const DECIMAL_DRAWS_PER_VALUE = 2000;

/** Field text to a number as the page's number fields read it. */
const num = (text: string) => Number(text);

export function randomNumbers(request: RandomNumberRequest, next: Random32 = secureRandom32): Outcome<RandomNumbers> {
  const min = num(request.min);
  const max = num(request.max);
  if (!Number.isFinite(min) || !Number.isFinite(max)) return fail("请输入有效的最小值和最大值");
  if (min > max) return fail("最小值不能大于最大值");
  const count = Math.trunc(num(request.count));
  if (!(count >= 1 && count <= 100)) return fail("个数须在 1–100");
  const decimals = Math.trunc(num(request.decimals));
  if (!(decimals >= 0 && decimals <= 6)) return fail("小数位须在 0–6");
  return decimals === 0
    ? integers(min, max, count, request.unique, next)
    : fractions(min, max, count, decimals, request.unique, next);
}

function integers(min: number, max: number, count: number, unique: boolean, next: Random32): Outcome<RandomNumbers> {
  const lo = Math.ceil(min);
  const hi = Math.floor(max);
  if (hi < lo) return fail("整数范围内没有可选值");
  // Beyond 2^53 doubles cannot hold every integer, so no draw could be uniform.
  if (!Number.isSafeInteger(lo) || !Number.isSafeInteger(hi) || hi - lo + 1 > 2 ** 53) return fail(RANGE_TOO_WIDE);
  const size = hi - lo + 1;
  if (unique && count > size) return fail(`不允许重复时最多生成 ${size} 个`);
  const values = unique
    ? uniqueSecureInts(lo, hi, count, next)
    : Array.from({ length: count }, () => secureInt(lo, hi, next));
  return { ok: true, values, text: values.join("\n") };
}

function fractions(
  min: number,
  max: number,
  count: number,
  decimals: number,
  unique: boolean,
  next: Random32,
): Outcome<RandomNumbers> {
  const scale = 10 ** decimals;
  const values: number[] = [];
  const texts: string[] = [];
  const seen = new Set<string>();
  for (let draws = 0; values.length < count; draws++) {
    if (draws >= count * DECIMAL_DRAWS_PER_VALUE) return fail("可选不重复小数过少，请放宽范围或位数");
    const raw = min + secureUniform(next) * (max - min);
    const value = Math.min(max, Math.max(min, Math.round(raw * scale) / scale));
    const text = value.toFixed(decimals);
    if (unique && seen.has(text)) continue;
    seen.add(text);
    values.push(value);
    texts.push(text);
  }
  return { ok: true, values, text: texts.join("\n") };
}
