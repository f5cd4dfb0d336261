// 普通计算器: the keypad state machine, evaluated left to right.

export type CalcOperator = "+" | "−" | "×" | "÷";
export type CalcKey = "0" | "1" | "2" | "3" | "4" | "5" | "6" | "7" | "8" | "9" | "." | CalcOperator | "=" | "C" | "⌫";

export interface CalcState {
  display: string;
  operand: number | null;
  operator: CalcOperator | null;
  fresh: boolean;
}

export const DIVIDE_BY_ZERO = "不能除以 0";
export const CALCULATOR_NOTE = "键盘数字和 +-*/，回车等于，退格删除，Esc 清空";
export const INITIAL_CALC_STATE: CalcState = { display: "0", operand: null, operator: null, fresh: true };

/** Keypad rows as drawn, four columns; "0" and "." span two columns each. */
export const KEYPAD_ROWS: CalcKey[][] = [
  ["C", "⌫", "÷", "×"],
  ["7", "8", "9", "−"],
  ["4", "5", "6", "+"],
  ["1", "2", "3", "="],
  ["0", "."],
];

const MAX_DIGITS = 14;
const OPERATORS: readonly string[] = ["+", "−", "×", "÷"];

export function applyOperator(a: number, operator: CalcOperator, b: number): number {
  switch (operator) {
    case "+":
      return a + b;
    case "−":
      return a - b;
    case "×":
      return a * b;
    case "÷":
      return b === 0 ? Number.NaN : a / b;
  }
}

export function formatCalcResult(x: number): string {
  if (!Number.isFinite(x)) return DIVIDE_BY_ZERO;
  // Rounding to 10 places overflows for huge values; those have no decimals worth rounding.
  const scaled = Math.round(x * 1e10) / 1e10;
  const rounded = Number.isFinite(scaled) ? scaled : x;
  const text = String(rounded);
  return text.length > MAX_DIGITS ? rounded.toPrecision(10) : text;
}

function pressDigit(s: CalcState, digit: string): CalcState {
  if (s.fresh || s.display === DIVIDE_BY_ZERO || s.display === "0") return { ...s, display: digit, fresh: false };
  if (s.display.replace("-", "").length >= MAX_DIGITS) return { ...s, fresh: false };
  return { ...s, display: s.display + digit, fresh: false };
}

function pressPoint(s: CalcState): CalcState {
  if (s.fresh || s.display === DIVIDE_BY_ZERO) return { ...s, display: "0.", fresh: false };
  if (s.display.includes(".")) return { ...s, fresh: false };
  return { ...s, display: s.display + ".", fresh: false };
}

function pressOperator(s: CalcState, operator: CalcOperator): CalcState {
  const x = Number(s.display);
  if (!Number.isFinite(x)) return { display: "0", operand: null, operator, fresh: true };
  if (s.operand !== null && s.operator !== null && !s.fresh) {
    const result = applyOperator(s.operand, s.operator, x);
    return {
      display: formatCalcResult(result),
      operand: Number.isFinite(result) ? result : null,
      operator,
      fresh: true,
    };
  }
  return { display: s.display, operand: x, operator, fresh: true };
}

function pressEquals(s: CalcState): CalcState {
  if (s.operand === null || s.operator === null) return s;
  const result = applyOperator(s.operand, s.operator, Number(s.display));
  return { display: formatCalcResult(result), operand: null, operator: null, fresh: true };
}

function pressBackspace(s: CalcState): CalcState {
  if (s.fresh) return s;
  const shorter = s.display.slice(0, -1);
  return { ...s, display: shorter === "" || shorter === "-" ? "0" : shorter };
}

export function pressKey(s: CalcState, key: CalcKey): CalcState {
  if (key === "C") return INITIAL_CALC_STATE;
  if (key === "⌫") return pressBackspace(s);
  if (key === "=") return pressEquals(s);
  if (key === ".") return pressPoint(s);
  if (OPERATORS.includes(key)) return pressOperator(s, key as CalcOperator);
  return pressDigit(s, key);
}

/** The keypad key for a keyboard key, or null to let the key pass through. */
export function keyFromKeyboard(key: string): CalcKey | null {
  if (/^[0-9]$/.test(key)) return key as CalcKey;
  switch (key) {
    case ".":
      return ".";
    case "+":
      return "+";
    case "-":
      return "−";
    case "*":
    case "x":
    case "X":
      return "×";
    case "/":
      return "÷";
    case "Enter":
    case "=":
      return "=";
    case "Backspace":
      return "⌫";
    case "Escape":
      return "C";
    default:
      return null;
  }
}

/** Keys are taken from the whole window except while a text field has the focus. */
export function keyboardTargetIsTextField(target: EventTarget | null): boolean {
  if (!target || typeof (target as Element).tagName !== "string") return false;
  const el = target as HTMLElement;
  return el.tagName === "INPUT" || el.tagName === "TEXTAREA" || el.isContentEditable === true;
}
