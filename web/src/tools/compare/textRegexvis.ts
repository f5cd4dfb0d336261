// 正则可视化: the tokens and groups of a pattern as an indented outline.

export type PatternTokenKind =
  | "literal" | "charClass" | "group" | "groupEnd" | "quantifier" | "anchor" | "alternation" | "escape" | "dot";

export interface PatternToken {
  kind: PatternTokenKind;
  value: string;
  depth: number;
  name: string | null;
  groupIndex: number | null;
}

export type OutlineResult =
  | { ok: true; tokens: PatternToken[]; groupCount: number; namedGroups: string[] }
  | { ok: false; error: string; position: number };

export const TOKEN_KIND_LABELS: Record<PatternTokenKind, string> = {
  literal: "字面量",
  charClass: "字符类",
  group: "分组",
  groupEnd: "分组结束",
  quantifier: "量词",
  anchor: "锚点",
  alternation: "或",
  escape: "转义",
  dot: "任意字符",
};
export const REGEXVIS_DEFAULT = "(?<year>\\d{4})-(\\d{2})";

const SPECIAL = "\\^$.|?*+()[]{}";

/** Where a compile error points: the number after "index"/"position", else the last unmatched "(", else 0. */
export function regexErrorPosition(pattern: string, message: string): number {
  const m = /(?:index|position)\D*?(\d+)/i.exec(message);
  if (m) return Math.min(Number(m[1]), Math.max(0, pattern.length - 1));
  const opens = pattern.split("(").length - 1;
  const closes = pattern.split(")").length - 1;
  return opens > closes ? pattern.lastIndexOf("(") : 0;
}

class OutlineError extends Error {
  constructor(message: string, readonly position: number) {
    super(message);
  }
}

function readTokens(pattern: string): { tokens: PatternToken[]; groupCount: number; namedGroups: string[] } {
  const tokens: PatternToken[] = [];
  const namedGroups: string[] = [];
  let depth = 0;
  let groupCount = 0;
  let i = 0;
  const push = (kind: PatternTokenKind, value: string, extra: Partial<PatternToken> = {}) =>
    tokens.push({ kind, value, depth, name: null, groupIndex: null, ...extra });

  while (i < pattern.length) {
    const c = pattern[i];
    if (c === "\\") {
      if (i + 1 >= pattern.length) throw new OutlineError("结尾处的转义不完整", i);
      push("escape", pattern.slice(i, i + 2));
      i += 2;
    } else if (c === "^" || c === "$") {
      push("anchor", c);
      i++;
    } else if (c === ".") {
      push("dot", c);
      i++;
    } else if (c === "|") {
      push("alternation", c);
      i++;
    } else if (c === "[") {
      let j = i + 1;
      if (pattern[j] === "^") j++;
      if (pattern[j] === "]") j++;
      while (j < pattern.length && pattern[j] !== "]") j += pattern[j] === "\\" ? 2 : 1;
      if (j >= pattern.length) throw new OutlineError("字符类未闭合", i);
      push("charClass", pattern.slice(i, j + 1));
      i = j + 1;
    } else if (c === "(") {
      const rest = pattern.slice(i);
      const named = /^\(\?<([^>=!][^>]*)>/.exec(rest) ?? /^\(\?'([^']+)'/.exec(rest);
      const lookaround = /^\(\?(?:<=|<!|=|!)/.exec(rest);
      if (rest.startsWith("(?:")) push("group", "(?:");
      else if (lookaround) push("group", lookaround[0]);
      else if (named) {
        groupCount++;
        namedGroups.push(named[1]);
        push("group", named[0], { name: named[1], groupIndex: groupCount });
      } else {
        groupCount++;
        push("group", "(", { groupIndex: groupCount });
      }
      i += tokens[tokens.length - 1].value.length;
      depth++;
    } else if (c === ")") {
      if (depth === 0) throw new OutlineError("多余的右括号", i);
      depth--;
      push("groupEnd", ")");
      i++;
    } else if (c === "*" || c === "+" || c === "?") {
      const lazy = pattern[i + 1] === "?";
      push("quantifier", lazy ? c + "?" : c);
      i += lazy ? 2 : 1;
    } else if (c === "{") {
      const close = pattern.indexOf("}", i);
      if (close < 0) throw new OutlineError("量词括号未闭合", i);
      const lazy = pattern[close + 1] === "?";
      push("quantifier", pattern.slice(i, close + (lazy ? 2 : 1)));
      i = close + (lazy ? 2 : 1);
    } else {
      let j = i;
      while (j < pattern.length && !SPECIAL.includes(pattern[j])) j++;
      if (j === i) j++; // a lone "]" or "}" is a literal too
      push("literal", pattern.slice(i, j));
      i = j;
    }
  }
  if (depth > 0) throw new OutlineError("分组未闭合", Math.max(0, pattern.length - 1));
  return { tokens, groupCount, namedGroups };
}

export function regexOutline(pattern: string): OutlineResult {
  if (pattern === "") return { ok: true, tokens: [], groupCount: 0, namedGroups: [] };
  try {
    new RegExp(pattern);
  } catch (error) {
    const message = error instanceof Error ? error.message : String(error);
    return { ok: false, error: message, position: regexErrorPosition(pattern, message) };
  }
  try {
    return { ok: true, ...readTokens(pattern) };
  } catch (error) {
    if (error instanceof OutlineError) return { ok: false, error: error.message, position: error.position };
    throw error;
  }
}

export function outlineText(tokens: PatternToken[]): string {
  return tokens
    .map((t) => {
      let head = "  ".repeat(t.depth) + TOKEN_KIND_LABELS[t.kind];
      if (t.groupIndex !== null) head += ` #${t.groupIndex}` + (t.name ? ` <${t.name}>` : "");
      return `${head}: ${t.value}`;
    })
    .join("\n");
}

export function groupSummaryLine(groupCount: number, namedGroups: string[]): string {
  return `捕获组 ${groupCount}` + (namedGroups.length ? ` · 命名：${namedGroups.join(", ")}` : "");
}

/** The error line's pattern split around the character at the position ("∎" past the end). */
export function errorHighlight(pattern: string, position: number): { before: string; mark: string; after: string } {
  if (position >= pattern.length) return { before: pattern, mark: "∎", after: "" };
  return { before: pattern.slice(0, position), mark: pattern[position], after: pattern.slice(position + 1) };
}
