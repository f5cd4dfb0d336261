import { fail, type Outcome } from "../result";

export type PxRemDirection = "px-to-rem" | "rem-to-px";

export const DEFAULT_ROOT_SIZE = "16";
export const DEFAULT_PX_VALUE = "32";
export const PX_TOKENS = [4, 8, 12, 16, 24, 32, 40, 48, 64];

/** A box's trimmed text as a number; an empty box counts as 0. */
const boxNumber = (text: string) => Number(text.trim());

/** An integer as it is, otherwise at most 6 decimals without trailing zeros. */
export function pxRemNumber(n: number): string {
  return Number.isInteger(n) ? String(n) : String(Number(n.toFixed(6)));
}

export type PxRem = { result: string; line: string };

export function convertPxRem(value: string, root: string, direction: PxRemDirection): Outcome<PxRem> {
  const v = boxNumber(value);
  if (Number.isNaN(v)) return fail("请输入有效数值");
  const r = boxNumber(root);
  if (!(r > 0)) return fail("根字号须为正数");
  const result = direction === "px-to-rem" ? `${pxRemNumber(v / r)}rem` : `${pxRemNumber(v * r)}px`;
  const unit = direction === "px-to-rem" ? "px" : "rem";
  return { ok: true, result, line: `${v}${unit} = ${result}（根 ${r}px）` };
}

/** The token buttons' labels for the current root (16 when it is not a positive number). */
export function pxTokens(root: string): { px: number; label: string }[] {
  const r = boxNumber(root);
  const base = r > 0 ? r : 16;
  return PX_TOKENS.map((px) => ({ px, label: `${px}px / ${pxRemNumber(px / base)}rem` }));
}
