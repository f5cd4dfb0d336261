// 公约数公倍数: GCD, LCM and prime factorisations of up to ten integers.
import { fail, succeed, type Outcome } from "../result";

export const GCD_LCM_DEFAULT = "12, 18";
export const GCD_LCM_LABEL = "正整数（2–10 个，逗号或空格分隔）";
export const LCM_WARNING = "最小公倍数超出安全整数范围，无法精确显示";

export const LIST_SEPARATORS = /[\s,，;；]+/;

export function parsePositiveIntegers(text: string): Outcome<{ numbers: number[] }> {
  const items = text.trim().split(LIST_SEPARATORS).filter((x) => x !== "");
  if (items.length === 0) return fail("请输入至少 1 个正整数");
  if (items.length > 10) return fail("最多支持 10 个数字");
  const numbers: number[] = [];
  for (const item of items) {
    if (!/^\d+$/.test(item)) return fail("请输入正整数（逗号或空格分隔）");
    const n = Number(item);
    if (n === 0 || !Number.isSafeInteger(n)) return fail("须为正整数，且在安全整数范围内");
    numbers.push(n);
  }
  return succeed({ numbers });
}

function gcd(a: number, b: number): number {
  while (b) [a, b] = [b, a % b];
  return a;
}

/** Trial division; after 2 only odd divisors can still divide, so even ones are skipped. */
export function primeFactorText(n: number): string {
  if (n === 1) return "1";
  const parts: string[] = [];
  let rest = n;
  const take = (p: number) => {
    let exponent = 0;
    while (rest % p === 0) {
      rest /= p;
      exponent++;
    }
    if (exponent > 0) parts.push(exponent === 1 ? String(p) : `${p}^${exponent}`);
  };
  take(2);
  for (let p = 3; p * p <= rest; p += 2) take(p);
  if (rest > 1) parts.push(String(rest));
  return parts.join(" × ");
}

// The tool recomputes on every edit; a number's factors are kept so that only new numbers cost
// a trial division (up to about a second for a prime near the safe-integer limit).
const factorCache = new Map<number, string>();
const FACTOR_CACHE_SIZE = 64;

function cachedFactorText(n: number): string {
  let text = factorCache.get(n);
  if (text === undefined) {
    text = primeFactorText(n);
    if (factorCache.size >= FACTOR_CACHE_SIZE) factorCache.delete(factorCache.keys().next().value as number);
    factorCache.set(n, text);
  }
  return text;
}

export interface GcdLcmResult {
  numbers: number[];
  gcd: number;
  lcm: number | null;
  lcmWarning: string | null;
  factors: { n: number; text: string }[];
  summaryText: string;
}

export function gcdLcm(text: string): Outcome<GcdLcmResult> {
  const parsed = parsePositiveIntegers(text);
  if (!parsed.ok) return parsed;
  const { numbers } = parsed;
  const g = numbers.reduce((acc, n) => gcd(acc, n));
  let lcm: number | null = numbers[0];
  for (const n of numbers.slice(1)) {
    const next: number = Math.abs((lcm / gcd(lcm, n)) * n);
    if (!Number.isSafeInteger(next)) {
      lcm = null;
      break;
    }
    lcm = next;
  }
  const lcmWarning = lcm === null ? LCM_WARNING : null;
  return succeed({
    numbers,
    gcd: g,
    lcm,
    lcmWarning,
    factors: numbers.map((n) => ({ n, text: cachedFactorText(n) })),
    summaryText: `GCD = ${g}` + (lcm !== null ? `，LCM = ${lcm}` : `（${lcmWarning}）`),
  });
}

export function gcdLcmLines(r: GcdLcmResult): { gcd: string; lcm: string; factors: string[] } {
  return {
    gcd: `GCD：${r.gcd}`,
    lcm: r.lcm !== null ? `LCM：${r.lcm}` : LCM_WARNING,
    factors: r.factors.map((f) => `${f.n} = ${f.text}`),
  };
}
