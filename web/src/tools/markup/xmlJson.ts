import { fail, type Outcome } from "../result";
import { readXml, writeXml } from "./xml";

export type XmlJsonDirection = "xml2json" | "json2xml";

export const XML_JSON_SAMPLE = '<root>\n  <a x="1">hi</a>\n  <b>2</b>\n</root>';

export function xmlToJson(text: string): Outcome<{ output: string }> {
  const r = readXml(text);
  return r.ok ? { ok: true, output: JSON.stringify(r.json, null, 2) } : r;
}

/** Each key of the root object becomes a top-level element. */
export function jsonToXml(text: string): Outcome<{ output: string }> {
  const t = text.trim();
  if (!t) return fail("请输入 JSON");
  let value: unknown;
  try {
    value = JSON.parse(t);
  } catch (e) {
    return fail(`JSON 无效：${e instanceof Error ? e.message : String(e)}`);
  }
  if (typeof value !== "object" || value === null || Array.isArray(value)) return fail("根须为对象，且通常只有一个根键");
  const entries = Object.entries(value);
  if (entries.length === 0) return fail("根对象为空");
  return { ok: true, output: entries.map(([name, v]) => writeXml(name, v, 0)).join("\n") };
}

export function convertXmlJson(text: string, direction: XmlJsonDirection): Outcome<{ output: string }> {
  return direction === "xml2json" ? xmlToJson(text) : jsonToXml(text);
}
