import { fail, type Outcome } from "../result";

const loadPapa = async () => (await import("papaparse")).default;

/** CSV with a header row to a JSON array of objects; every value stays a string. */
export async function csvToJson(text: string): Promise<Outcome<{ output: string }>> {
  if (!text.trim()) return fail("请粘贴 CSV");
  const Papa = await loadPapa();
  const parsed = Papa.parse<Record<string, string>>(text, { header: true, skipEmptyLines: true, dynamicTyping: false });
  // A single-column table has no delimiter to detect; the parser then falls back to a comma,
  // which is right, so that notice is not an error.
  const errors = parsed.errors.filter((e) => e.code !== "UndetectableDelimiter");
  if (errors.length > 0) return fail(errors[0].message || "CSV 解析失败");
  try {
    return { ok: true, output: JSON.stringify(parsed.data, null, 2) };
  } catch {
    return fail("JSON 序列化失败");
  }
}

/** A JSON array of objects to CSV with a header row; an empty array gives an empty result. */
export async function jsonToCsv(text: string): Promise<Outcome<{ output: string }>> {
  const t = text.trim();
  if (!t) return fail("请粘贴 JSON 数组");
  let value: unknown;
  try {
    value = JSON.parse(t);
  } catch {
    return fail("JSON 解析失败");
  }
  if (!Array.isArray(value)) return fail("需要 JSON 数组（对象列表）");
  if (value.length === 0) return { ok: true, output: "" };
  const Papa = await loadPapa();
  try {
    return { ok: true, output: Papa.unparse(value) };
  } catch (e) {
    return fail((e instanceof Error && e.message) || "CSV 生成失败");
  }
}
