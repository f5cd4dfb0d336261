const MARK = "\ue000";
const WORDISH = /[\w\u0080-\uffff-]/;

/** The end of a quoted string starting at `i` (backslash escapes), or the text's end. */
function stringEnd(src: string, i: number): number {
  const quote = src[i];
  let j = i + 1;
  while (j < src.length && src[j] !== quote) j += src[j] === "\\" ? 2 : 1;
  return Math.min(j + 1, src.length);
}

/**
 * Conservative CSS minifying that never changes meaning: strings are kept as written, a
 * comment between two word characters leaves a space, a space before ":" is kept unless the
 * colon ends a property name (in a selector, "a :hover", it is a descendant combinator), and
 * "+" keeps its spaces inside parentheses, where calc(), min(), max() and clamp() need them.
 */
export function minifyCss(src: string): string {
  const strings: string[] = [];
  let code = "";
  for (let i = 0; i < src.length; ) {
    const c = src[i];
    if (c === '"' || c === "'") {
      const end = stringEnd(src, i);
      code += MARK + strings.length + MARK;
      strings.push(src.slice(i, end));
      i = end;
    } else if (src.startsWith("/*", i)) {
      const close = src.indexOf("*/", i + 2);
      i = close < 0 ? src.length : close + 2;
      if (WORDISH.test(code.at(-1) ?? "") && WORDISH.test(src[i] ?? "")) code += " ";
    } else {
      code += c;
      i++;
    }
  }
  const text = code.replace(/\s+/g, " ");
  let out = "";
  let depth = 0;
  let braces = 0;
  /** Whether the ":" at `at` separates a property from its value rather than starting a pseudo-class. */
  const declarationColon = (at: number) => {
    if (braces === 0 || depth > 0) return false;
    const rest = /[{;}]/.exec(text.slice(at));
    return rest !== null && rest[0] !== "{";
  };
  for (let i = 0; i < text.length; i++) {
    const c = text[i];
    if (c === "(") depth++;
    else if (c === ")") depth = Math.max(0, depth - 1);
    else if (c === "{") braces++;
    else if (c === "}") braces = Math.max(0, braces - 1);
    if (c !== " ") {
      out += c;
      continue;
    }
    const before = out.at(-1) ?? "";
    const after = text[i + 1] ?? "";
    const tight = (ch: string) => "{};,>~".includes(ch) || (ch === "+" && depth === 0);
    const colon = before === ":" || (after === ":" && declarationColon(i + 1));
    if (before && after && !tight(before) && !tight(after) && !colon) out += " ";
  }
  return out
    .replace(/;}/g, "}")
    .trim()
    .replace(new RegExp(`${MARK}(\\d+)${MARK}`, "g"), (_, n: string) => strings[Number(n)]);
}
