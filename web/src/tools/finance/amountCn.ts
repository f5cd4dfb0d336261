// 金额大写: an amount of money in Chinese capital numerals.

const DIGITS = ["零", "壹", "贰", "叁", "肆", "伍", "陆", "柒", "捌", "玖"];
const PLACE_UNITS = ["", "拾", "佰", "仟"];
const GROUP_UNITS = ["", "万", "亿", "兆"];

export const AMOUNT_CN_DEFAULT = "1234.56";
export const AMOUNT_CN_PLACEHOLDER = "金额，如 1234.56";
const INVALID_AMOUNT = "请输入有效金额";
const AMOUNT_TOO_LARGE = "金额过大";

/** Whether a result is one of the error sentences that stand in for the amount. */
export function isAmountCnError(result: string): boolean {
  return result === INVALID_AMOUNT || result === AMOUNT_TOO_LARGE;
}

/** One group of four digits, thousands first; zeros collapse to one "零" before the next digit. */
function groupText(digits: string): string {
  let out = "";
  let seenNonZero = false;
  let pendingZero = false;
  for (let i = 0; i < 4; i++) {
    const d = Number(digits[i]);
    if (d === 0) {
      if (seenNonZero) pendingZero = true;
      continue;
    }
    if (pendingZero) {
      out += "零";
      pendingZero = false;
    }
    out += DIGITS[d] + PLACE_UNITS[3 - i];
    seenNonZero = true;
  }
  return out;
}

function integerText(integer: string): string {
  if (/^0+$/.test(integer)) return "零";
  const padded = integer.padStart(Math.ceil(integer.length / 4) * 4, "0");
  const groups: string[] = [];
  for (let i = 0; i < padded.length; i += 4) groups.push(padded.slice(i, i + 4));
  let out = "";
  let pendingZero = false;
  groups.forEach((group, index) => {
    const value = Number(group);
    const unit = GROUP_UNITS[groups.length - 1 - index];
    if (value === 0) {
      pendingZero = true;
      return;
    }
    if (pendingZero || (out !== "" && value < 1000)) out += "零";
    pendingZero = false;
    out += groupText(group) + unit;
  });
  return out;
}

/** The capital-numeral text, "" for blank input, or the error sentence shown in its place. */
export function amountToChineseUpper(text: string): string {
  const cleaned = text.trim().replace(/,/g, "");
  if (cleaned === "") return "";
  const value = Number(cleaned);
  if (!Number.isFinite(value)) return INVALID_AMOUNT;
  if (Math.abs(value) >= 1e16) return AMOUNT_TOO_LARGE;
  const [integer, decimals] = Math.abs(value).toFixed(2).split(".");
  const jiao = Number(decimals[0]);
  const fen = Number(decimals[1]);
  let out = integerText(integer) + "元";
  if (jiao === 0 && fen === 0) out += "整";
  else {
    if (jiao !== 0) out += DIGITS[jiao] + "角";
    else out += "零";
    if (fen !== 0) out += DIGITS[fen] + "分";
  }
  return (value < 0 ? "负" : "") + out;
}

/** The result box: the result, or "—" while it is empty. */
export function amountBoxText(text: string): string {
  return amountToChineseUpper(text) || "—";
}
