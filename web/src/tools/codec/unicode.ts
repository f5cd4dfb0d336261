export type UnicodeScope = "non-ascii" | "all";

export const UNICODE_SAMPLE = "中文😀";

const unit = (u: number) => "\\u" + u.toString(16).padStart(4, "0");

/** Code points to "\uXXXX"; those above U+FFFF as their two surrogates. */
export function unicodeEscape(text: string, scope: UnicodeScope): string {
  let out = "";
  for (const ch of text) {
    const code = ch.codePointAt(0)!;
    if (scope === "non-ascii" && code <= 127) out += ch;
    else if (code <= 0xffff) out += unit(code);
    else out += unit(ch.charCodeAt(0)) + unit(ch.charCodeAt(1));
  }
  return out;
}

/** "\u{…}" (1 to 6 hex digits) and "\uXXXX" are decoded; anything else is copied. */
export function unicodeUnescape(text: string): string {
  return text.replace(/\\u\{([0-9a-fA-F]{1,6})\}|\\u([0-9a-fA-F]{4})/g, (whole, braced?: string, four?: string) => {
    if (braced !== undefined) {
      const code = Number.parseInt(braced, 16);
      return code <= 0x10ffff ? String.fromCodePoint(code) : whole;
    }
    return String.fromCharCode(Number.parseInt(four!, 16));
  });
}
