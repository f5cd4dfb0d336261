import { fail, type Outcome } from "../result";
import { secureInt, secureRandom32, type Random32 } from "./secure";

export const PASSWORD_CLASSES = [
  { key: "useUpper", label: "大写", chars: "ABCDEFGHIJKLMNOPQRSTUVWXYZ" },
  { key: "useLower", label: "小写", chars: "abcdefghijklmnopqrstuvwxyz" },
  { key: "useDigits", label: "数字", chars: "0123456789" },
  { key: "useSymbols", label: "符号", chars: "!@#$%^&*()-_=+[]{}|;:,.<>?" },
] as const;

export type PasswordOptions = {
  length: number;
  useUpper: boolean;
  useLower: boolean;
  useDigits: boolean;
  useSymbols: boolean;
};

export const DEFAULT_PASSWORD_OPTIONS: PasswordOptions = {
  length: 16,
  useUpper: true,
  useLower: true,
  useDigits: true,
  useSymbols: false,
};

export const STRENGTH_LABELS = ["很弱", "较弱", "中等", "较强"] as const;

/** The length rounded down and kept within 8..64. */
export function passwordLength(length: number): number {
  return Math.min(64, Math.max(8, Math.floor(length) || 8));
}

function pool(options: PasswordOptions): string {
  return PASSWORD_CLASSES.filter((c) => options[c.key]).map((c) => c.chars).join("");
}

/** Each character drawn uniformly from the pool of the chosen classes. */
export function generatePassword(options: PasswordOptions, next: Random32 = secureRandom32): Outcome<{ password: string }> {
  const chars = pool(options);
  if (!chars) return fail("请至少选择一类字符");
  let password = "";
  for (let i = passwordLength(options.length); i > 0; i--) password += chars[secureInt(0, chars.length - 1, next)];
  return { ok: true, password };
}

/** 0..3: one step per chosen class beyond the first, one from 12 characters, one more from 20. */
export function passwordStrength(options: PasswordOptions): number {
  const classes = PASSWORD_CLASSES.filter((c) => options[c.key]).length;
  if (classes === 0) return 0;
  const length = passwordLength(options.length);
  return Math.min(3, classes - 1 + (length >= 12 ? 1 : 0) + (length >= 20 ? 1 : 0));
}

/** The meter's fill, a quarter per level. */
export function strengthFill(level: number): number {
  return (level + 1) / 4;
}
