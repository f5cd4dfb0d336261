// 搜索替换: find and replace, literal or regular expression.
import { fail, succeed, type Outcome } from "../result";

export interface ReplaceOptions {
  find: string;
  replace: string;
  useRegex: boolean;
  caseSensitive: boolean;
  wholeWord: boolean;
}

export const REPLACE_DEFAULTS = {
  text: "Hello world\nhello Vantu\nHELLO again",
  find: "hello",
  replace: "hi",
  useRegex: false,
  caseSensitive: false,
  wholeWord: false,
};
export const INVALID_REGEX = "正则无效";

export function escapeRegExp(text: string): string {
  return text.replace(/[.*+?^${}()|[\]\\]/g, "\\$&");
}

/** "$n" is the n-th group (empty when there is none), "$0" and "$&" the whole match; nothing else is special. */
function expandReplacement(template: string, match: RegExpMatchArray): string {
  return template.replace(/\$(\d+)|\$&/g, (_token, digits?: string) => {
    if (digits === undefined) return match[0];
    const n = Number(digits);
    return n === 0 ? match[0] : (match[n] ?? "");
  });
}

export function findReplace(text: string, options: ReplaceOptions): Outcome<{ output: string; count: number }> {
  if (options.find === "") return succeed({ output: text, count: 0 });
  let source = options.useRegex ? options.find : escapeRegExp(options.find);
  if (options.wholeWord) source = `\\b(?:${source})\\b`;
  let pattern: RegExp;
  try {
    pattern = new RegExp(source, options.caseSensitive ? "g" : "gi");
  } catch (error) {
    return fail(error instanceof Error && error.message ? error.message : INVALID_REGEX);
  }
  let output = "";
  let last = 0;
  let count = 0;
  for (const match of text.matchAll(pattern)) {
    const at = match.index ?? 0;
    output += text.slice(last, at) + expandReplacement(options.replace, match);
    last = at + match[0].length;
    count++;
  }
  return succeed({ output: output + text.slice(last), count });
}

export function replaceCountLine(count: number): string {
  return `替换 ${count} 处`;
}
