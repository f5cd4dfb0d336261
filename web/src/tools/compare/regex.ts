// 正则测试: every match of a pattern in a text.
import { fail, succeed, type Outcome } from "../result";

export const REGEX_DEFAULTS = { pattern: "\\d+", flags: "g", text: "订单 12 和 3" };
export const REGEX_FALLBACK_ERROR = "正则写错了";

export function filterFlags(flags: string): string {
  return flags.replace(/[^gimsuy]/g, "");
}

export function regexMatches(pattern: string, flags: string, text: string): Outcome<{ matches: string[]; line: string }> {
  try {
    const re = new RegExp(pattern, filterFlags(flags));
    // Listing every match needs the g flag; without it the engine refuses and says why.
    const matches = [...text.matchAll(re)].map((m) => m[0]);
    const listed = matches.length ? matches.join("、") : "没有";
    return succeed({ matches, line: `匹配 ${matches.length} 处：${listed}` });
  } catch (error) {
    return fail(error instanceof Error && error.message ? error.message : REGEX_FALLBACK_ERROR);
  }
}
