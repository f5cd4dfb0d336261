// 比例分配: split a total by a ratio, to the cent, by the largest-remainder method.
import { fixed, shortest } from "../numberFormat";
import { fail, succeed, type Outcome } from "../result";

export interface RatioShare {
  name: string;
  weight: number;
}
export interface RatioAmount extends RatioShare {
  amount: number;
  amountText: string;
}
export interface RatioRecord {
  total: number;
  shares: RatioAmount[];
  simplified: string;
  sumCheck: number;
  balanced: boolean;
  summaryText: string;
}

export const RATIO_DEFAULTS = { total: "1000", ratio: "3:2:1" };

const COLON_FORM = /^[\d.]+(?:[:：][\d.]+)+$/;
const NAMED_LINE = /^(.*\S)\s+([\d.]+)$/;
const BARE_NUMBER = /^[\d.]+$/;

function positional(parts: string[]): { name: string; text: string }[] {
  return parts.map((text, i) => ({ name: `份${i + 1}`, text }));
}

export function parseRatio(text: string): Outcome<{ shares: RatioShare[] }> {
  if (text.trim() === "") return fail("请输入比例");
  let items: { name: string; text: string }[];
  const compact = text.replace(/\s/g, "");
  if (COLON_FORM.test(compact)) {
    items = positional(compact.split(/[:：]/));
  } else {
    const lines = text.split(/\r\n|\r|\n/).map((l) => l.trim()).filter((l) => l !== "");
    if (lines.length === 0) return fail("请输入比例");
    if (lines.length === 1 && /[,，]/.test(lines[0]) && !/\s/.test(lines[0])) {
      items = positional(lines[0].split(/[,，]/));
    } else {
      items = [];
      for (let i = 0; i < lines.length; i++) {
        const named = NAMED_LINE.exec(lines[i]);
        if (named) items.push({ name: named[1].trim(), text: named[2] });
        else if (BARE_NUMBER.test(lines[i])) items.push({ name: `份${i + 1}`, text: lines[i] });
        else return fail(`第 ${i + 1} 行格式无效，请用「名称 权重」或「3:2:1」`);
      }
    }
  }
  const shares: RatioShare[] = [];
  for (const item of items) {
    const weight = Number(item.text);
    if (!Number.isFinite(weight) || weight <= 0) return fail("比例须为正数");
    shares.push({ name: item.name, weight });
  }
  return succeed({ shares });
}

function gcd(a: number, b: number): number {
  a = Math.abs(Math.trunc(a));
  b = Math.abs(Math.trunc(b));
  while (b) [a, b] = [b, a % b];
  return a;
}

function simplify(weights: number[]): string {
  const ints = weights.every(Number.isInteger) ? weights : weights.map((w) => Math.round(w * 1e6));
  const divisor = ints.reduce((g, w) => gcd(g, w), 0) || 1;
  return ints.map((w) => String(w / divisor)).join(":");
}

export function splitByRatio(totalText: string, ratioText: string): Outcome<RatioRecord> {
  const total = Number(totalText.trim());
  if (!Number.isFinite(total) || total <= 0) return fail("总额须为正数");
  const parsed = parseRatio(ratioText);
  if (!parsed.ok) return parsed;
  const { shares } = parsed;
  const sum = shares.reduce((s, x) => s + x.weight, 0);
  if (!(sum > 0)) return fail("比例须为正数");

  const cents = Math.round(total * 100);
  const exact = shares.map((s) => (cents * s.weight) / sum);
  const given = exact.map(Math.floor);
  let left = cents - given.reduce((a, b) => a + b, 0);
  const byRemainder = exact
    .map((x, i) => ({ i, frac: x - Math.floor(x) }))
    .sort((p, q) => q.frac - p.frac || p.i - q.i);
  for (let k = 0; left > 0 && k < byRemainder.length; k++, left--) given[byRemainder[k].i] += 1;

  const out: RatioAmount[] = shares.map((s, i) => {
    const amount = given[i] / 100;
    return { ...s, amount, amountText: fixed(amount, 2) };
  });
  const sumCheck = out.reduce((s, x) => s + x.amount, 0);
  return succeed({
    total,
    shares: out,
    simplified: simplify(shares.map((s) => s.weight)),
    sumCheck,
    balanced: Math.round(sumCheck * 100) === cents,
    summaryText: out.map((s) => `${s.name}：${s.amountText}`).join("\n"),
  });
}

/** The lines the tool shows above its copy button. */
export function ratioLines(r: RatioRecord): { header: string; shares: string[]; total: string } {
  return {
    header: `化简比例：${r.simplified}${r.balanced ? " · 合计校验通过" : " · 合计异常"}`,
    shares: r.shares.map((s) => `${s.name}（${shortest(s.weight)}）：${s.amountText}`),
    total: `合计：${fixed(r.sumCheck, 2)} / ${fixed(r.total, 2)}`,
  };
}
