// Number conversion, rounding and printing shared by the calculator tools.

/** The standard number conversion of a typed text ("" and blanks read 0, junk reads NaN). */
export function toNumber(value: string | number): number {
  return typeof value === "number" ? value : Number(value);
}

/** A "可空" field: text that is empty after trimming is absent. */
export function isBlank(value: string | number | null | undefined): boolean {
  return value === null || value === undefined || (typeof value === "string" && value.trim() === "");
}

/** Nearest integer, halves towards positive infinity. */
export function round(x: number): number {
  return Math.round(x);
}

export function round2(x: number): number {
  return Math.round(x * 100) / 100;
}

export function round4(x: number): number {
  return Math.round(x * 10000) / 10000;
}

/** Rounded to `places` decimal places (halves up), as round(x × 10^n) / 10^n. */
export function roundTo(x: number, places: number): number {
  const scale = 10 ** places;
  return Math.round(x * scale) / scale;
}

/** Fixed notation with n decimals; non-finite values print as Infinity, -Infinity or NaN. */
export function fixed(x: number, decimals: number): string {
  return x.toFixed(decimals);
}

/** The shortest decimal that reads back as the same double. */
export function shortest(x: number): string {
  return String(x);
}

/** Rounded to n significant digits, printed in shortest form. */
export function significant(x: number, digits: number): string {
  if (!Number.isFinite(x)) return String(x);
  return String(Number(x.toPrecision(digits)));
}

/** round2, grouped by thousands with exactly two decimals, as the Chinese locale writes money. */
export function money(x: number): string {
  return round2(x).toLocaleString("zh-CN", { minimumFractionDigits: 2, maximumFractionDigits: 2 });
}
