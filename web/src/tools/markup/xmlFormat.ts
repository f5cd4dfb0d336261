import { fail, type Outcome } from "../result";
import { readXml, writeXml } from "./xml";

export type XmlFormatMode = "pretty" | "minify";

export const XML_FORMAT_SAMPLE = "<a><b>1</b></a>";

/**
 * Reads and writes the XML again, so comments, declarations and white-space-only text go
 * and same-named siblings are grouped. A blank input gives an empty output.
 */
export function formatXml(text: string, mode: XmlFormatMode, indent: 2 | 4 = 2): Outcome<{ output: string }> {
  if (!text.trim()) return { ok: true, output: "" };
  const r = readXml(text);
  if (!r.ok) return r;
  const written = writeXml(r.root, r.value, 0);
  if (mode === "minify") return { ok: true, output: written.replace(/>\s+</g, "><").replace(/\n\s*/g, "").trim() };
  const output = indent === 4 ? written.replace(/^ +/gm, (spaces) => spaces + spaces) : written;
  return output ? { ok: true, output } : fail("格式化失败");
}
