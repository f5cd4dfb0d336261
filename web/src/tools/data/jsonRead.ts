import { fail, type Outcome } from "../result";

/** The character position a JSON parser names in its message, if it names one. */
export function jsonErrorPosition(message: string): number | null {
  const m = /position (\d+)/.exec(message);
  return m ? Number(m[1]) : null;
}

/**
 * Reads JSON text the way the JSON tool does; the tools panel uses the same reading to
 * decide whether clipboard text may prefill that tool.
 */
export function parseJsonText(text: string): Outcome<{ value: unknown }> {
  if (!text.trim()) return fail("请先输入 JSON");
  try {
    return { ok: true, value: JSON.parse(text) };
  } catch (e) {
    const p = jsonErrorPosition(e instanceof Error ? e.message : String(e));
    return fail(p === null ? "JSON 格式不正确" : `JSON 格式不正确，问题在第 ${p + 1} 个字符附近`);
  }
}
