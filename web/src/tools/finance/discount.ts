// 折扣与凑单: discount, spend-threshold reduction and member discount.
import { fixed, isBlank, round2 } from "../numberFormat";
import { fail, succeed, type Outcome } from "../result";

export type DiscountKind = "zhe" | "percent";

export const DISCOUNT_KINDS: { id: DiscountKind; label: string; fieldLabel: string }[] = [
  { id: "zhe", label: "几折", fieldLabel: "折扣（几折）" },
  { id: "percent", label: "减百分之几", fieldLabel: "折扣（%）" },
];
export const DISCOUNT_DEFAULTS = {
  kind: "zhe" as DiscountKind,
  original: "299",
  discountValue: "8",
  threshold: "200",
  reduce: "20",
  memberZhe: "",
};
export const DISCOUNT_LABELS = {
  original: "原价（元）",
  threshold: "满减门槛（可空）",
  reduce: "满减金额（可空）",
  memberZhe: "会员折上折（几折，可空）",
};

export interface DiscountInput {
  original: string | number;
  discountValue: string | number;
  discountKind: DiscountKind;
  threshold?: string | number | null;
  reduce?: string | number | null;
  memberZhe?: string | number | null;
}

export interface DiscountResult {
  afterDiscount: number;
  paid: number;
  saved: number;
  savedPercent: number;
  tip: string | null;
  summaryText: string;
}

export function discountFactor(value: number, kind: DiscountKind): Outcome<{ factor: number }> {
  if (!Number.isFinite(value)) return fail("请输入有效折扣");
  if (kind === "zhe") {
    if (value <= 0 || value > 10) return fail("几折须在 0–10 之间（不含 0）");
    return succeed({ factor: value / 10 });
  }
  if (value < 0 || value > 100) return fail("折扣百分比须在 0–100 之间");
  return succeed({ factor: 1 - value / 100 });
}

/** A present, numeric "可空" field, or null. */
function optionalNumber(value: string | number | null | undefined): number | null {
  if (isBlank(value)) return null;
  const n = Number(value);
  return Number.isFinite(n) ? n : null;
}

/** Whole amounts print without decimals, others with two. */
function tipAmount(x: number): string {
  return Number.isInteger(x) ? String(x) : fixed(x, 2);
}

export function discountPrice(input: DiscountInput): Outcome<DiscountResult> {
  const original = Number(input.original);
  if (!Number.isFinite(original)) return fail("请输入有效原价");
  if (original < 0) return fail("原价不能为负数");
  const factor = discountFactor(Number(input.discountValue), input.discountKind);
  if (!factor.ok) return factor;

  const afterDiscount = round2(original * factor.factor);
  let paid = afterDiscount;
  let tip: string | null = null;

  const threshold = optionalNumber(input.threshold);
  const reduce = optionalNumber(input.reduce);
  if (threshold !== null && reduce !== null && !(threshold === 0 && reduce === 0)) {
    if (threshold < 0 || reduce < 0) return fail("满减门槛与减额不能为负");
    if (original >= threshold) paid = round2(Math.max(0, paid - reduce));
    else tip = `还差 ${tipAmount(round2(threshold - original))} 元可减 ${tipAmount(reduce)} 元`;
  }

  const member = optionalNumber(input.memberZhe);
  if (member !== null && member !== 0) {
    if (member <= 0 || member > 10) return fail("会员折须在 0–10 之间（不含 0）");
    paid = round2((member / 10) * paid);
  }

  const saved = round2(original - paid);
  const savedPercent = original === 0 ? 0 : round2((saved / original) * 100);
  let summaryText =
    `原价 ${fixed(original, 2)}，折后 ${fixed(afterDiscount, 2)}，实付 ${fixed(paid, 2)}，` +
    `省 ${fixed(saved, 2)}（${fixed(savedPercent, 2)}%）`;
  if (tip) summaryText += `；${tip}`;
  return succeed({ afterDiscount, paid, saved, savedPercent, tip, summaryText });
}

export function discountLines(r: DiscountResult): string[] {
  return [
    `折后价：${fixed(r.afterDiscount, 2)} 元`,
    `实付：${fixed(r.paid, 2)} 元 · 优惠：${fixed(r.saved, 2)} 元（${fixed(r.savedPercent, 2)}%）`,
  ];
}
