import { type Outcome } from "../result";
import { parseJsonText } from "./jsonRead";

export type JsonIndent = 2 | 4;

/** "格式化": the value written back with the chosen indent, keys in their order. */
export function formatJson(text: string, indent: JsonIndent): Outcome<{ output: string }> {
  const r = parseJsonText(text);
  return r.ok ? { ok: true, output: JSON.stringify(r.value, null, indent) } : r;
}

/** "压缩": the value written without any white space. */
export function compactJson(text: string): Outcome<{ output: string }> {
  const r = parseJsonText(text);
  return r.ok ? { ok: true, output: JSON.stringify(r.value) } : r;
}
