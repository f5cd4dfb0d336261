import { fail, type Outcome } from "../result";

export const RADIX_UNREADABLE = "这个数在当前进制里不成立";
export const RADIX_TARGET_RANGE = "进制要在 2 到 36";

function validBase(base: number): boolean {
  const b = Math.trunc(base);
  return b >= 2 && b <= 36;
}

/**
 * Reads the leading integer of `text` in base `from` and prints it in base `to`.
 * Reading follows parseInt: sign, then the digits valid in that base, the rest ignored;
 * values are doubles, so integers beyond 2^53 lose precision.
 */
export function convertRadix(text: string, from: number, to: number): Outcome<{ output: string }> {
  const source = Math.trunc(from) || 0;
  let value = Number.NaN;
  // Base 0 means base 10 here; parseInt would also accept "0x" in that case.
  if (source === 0) value = Number.parseInt(text.trim(), 10);
  else if (validBase(source)) value = Number.parseInt(text.trim(), source);
  if (Number.isNaN(value)) return fail(RADIX_UNREADABLE);
  if (!validBase(to)) return fail(RADIX_TARGET_RANGE);
  return { ok: true, output: value.toString(Math.trunc(to)).toUpperCase() };
}
