// Reading a JSON text typed or pasted by the user, with the sentence to show when it fails.

export type JsonReading = { ok: true; value: unknown } | { ok: false; error: string };

/** The character position a JSON parser's message names ("… at position 12"), if any. */
export function jsonErrorPosition(message: string): number | null {
  const match = /position\s+(\d+)/i.exec(message);
  return match ? Number(match[1]) : null;
}

export function parseJsonText(text: string): JsonReading {
  if (!text.trim()) return { ok: false, error: "请先输入 JSON" };
  try {
    return { ok: true, value: JSON.parse(text) };
  } catch (error) {
    const position = jsonErrorPosition(error instanceof Error ? error.message : String(error));
    return {
      ok: false,
      error: position === null ? "JSON 格式不正确" : `JSON 格式不正确，问题在第 ${position + 1} 个字符附近`,
    };
  }
}
