// The checks of the sign-in panel that need no native side.
import { commandErrorMessage } from "@/shell/commandErrors";

export const CODE_LENGTH = 6;
export const MAX_FAILED_TRIES = 5;

// One at sign with no white space around the parts, and a dot inside the domain.
const ADDRESS = /^[^\s@]+@[^\s@]+\.[^\s@]+$/;

/** Whether a trimmed address looks like one a code can be sent to. */
export function isValidAddress(address: string): boolean {
  return ADDRESS.test(address);
}

/** A code is six ASCII digits, nothing else. */
export function isValidCode(code: string): boolean {
  return /^[0-9]{6}$/.test(code);
}

/** The digits of a pasted text, at most six: "code: 123-456" gives "123456". */
export function codeDigits(text: string): string {
  return text.replace(/[^0-9]/g, "").slice(0, CODE_LENGTH);
}

export function remainingTriesText(remaining: number): string {
  return `验证码错误（还可尝试 ${remaining} 次）`;
}

/** The message of a failed command: its text, or an error object's message. */
export function failureMessage(failure: unknown): string {
  if (failure instanceof Error) return failure.message;
  return String(failure ?? "");
}

// The service's own refusal ("Auth API 错误 [code]: …" or "Auth API HTTP status: …"), unless
// the status says the service itself broke.
const SERVICE_REFUSAL = /^Auth API (?:错误 \[|HTTP )/;
const SERVICE_FAULT = /^Auth API (?:错误 \[|HTTP )5\d\d\b/;

/**
 * Whether the authentication service turned the code down. Only that uses up a try; a failure
 * to reach the service, or one after the code was accepted, leaves the tries alone.
 */
export function isCodeRejected(failure: unknown): boolean {
  if (typeof failure !== "string") return false;
  const text = failure.trim();
  return SERVICE_REFUSAL.test(text) && !SERVICE_FAULT.test(text);
}

/** What the panel shows for a verification failure that is not a refused code. */
export function verifyFailureText(failure: unknown): string {
  return commandErrorMessage(failure);
}

/** What a code box keeps of its text: the last digit typed, or nothing. */
export function lastDigit(text: string): string {
  const digits = text.replace(/[^0-9]/g, "");
  return digits ? digits[digits.length - 1] : "";
}

export const emptyBoxes = (): string[] => Array.from({ length: CODE_LENGTH }, () => "");

/** The six boxes filled from the front with the digits of a paste, the rest left empty. */
export function boxesFromDigits(digits: string): string[] {
  return emptyBoxes().map((_, i) => digits[i] ?? "");
}
