import { fail, type Outcome } from "../result";

export type UrlMode = "component" | "full";

export const URL_LONE_SURROGATE = "文本里有不成对的代理字符，无法编码";

/** encodeURIComponent / encodeURI; a lone UTF-16 surrogate cannot be written as UTF-8. */
export function urlEncode(text: string, mode: UrlMode): Outcome<{ output: string }> {
  try {
    return { ok: true, output: mode === "full" ? encodeURI(text) : encodeURIComponent(text) };
  } catch {
    return fail(URL_LONE_SURROGATE);
  }
}

export function urlDecode(text: string): Outcome<{ output: string }> {
  const input = text.trim();
  if (!input) return fail("请先输入内容");
  try {
    return { ok: true, output: decodeURIComponent(input) };
  } catch {
    return fail("不是合法的 URL 编码");
  }
}
