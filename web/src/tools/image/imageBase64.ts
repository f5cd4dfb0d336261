import { base64ToBytes } from "../codec/bytes";
import { fail, type Outcome } from "../result";
import { extensionOf } from "./encode";

export type Base64Direction = "toB64" | "toImg";
export type Base64Form = "raw" | "dataUrl";

export const BASE64_DIRECTIONS: { id: Base64Direction; label: string }[] = [
  { id: "toB64", label: "图片 → Base64" },
  { id: "toImg", label: "Base64 → 图片" },
];
export const BASE64_FORMS: { id: Base64Form; label: string }[] = [
  { id: "raw", label: "纯 Base64" },
  { id: "dataUrl", label: "DataURL" },
];
export const BASE64_PLACEHOLDER = "粘贴 Base64 或 DataURL";
export const BASE64_READ_FAILED = "读取失败";
export const BASE64_TEXT_LIMIT = 5242880;

/** The two forms of a picture read as a data URL. */
export function encodedForms(readText: string, type: string): { raw: string; dataUrl: string } {
  const comma = readText.indexOf(",");
  const raw = comma >= 0 ? readText.slice(comma + 1) : readText;
  const dataUrl = readText.startsWith("data:") ? readText : `data:${type};base64,${raw}`;
  return { raw, dataUrl };
}

export function encodedInfoLine(bytes: number, base64Length: number, type: string): string {
  return `原图 ${Math.round(bytes / 1024)} KB · Base64 长度 ${base64Length} · ${type}`;
}

const DATA_URL = /^data:([^,]*?)(;base64)?,([\s\S]*)$/i;
const BASE64 = /^[A-Za-z0-9+/]+={0,2}$/;

/** Pasted Base64 or a base64 data URL: its MIME type and the payload without white space. */
export function parseBase64Input(text: string): Outcome<{ mime: string; base64: string }> {
  if (text.length > BASE64_TEXT_LIMIT) return fail(`文本超过 ${BASE64_TEXT_LIMIT / 1048576}MB，请缩小后再试`);
  const t = text.trim();
  if (!t) return fail("请粘贴 Base64 或 DataURL");
  let mime = "image/png";
  let payload = t;
  const m = DATA_URL.exec(t);
  if (m) {
    if (!m[2]) return fail("仅支持 base64 形式的 DataURL");
    mime = m[1].trim() || "application/octet-stream";
    payload = m[3];
  }
  const base64 = payload.replace(/\s+/g, "");
  if (!base64 || base64.length % 4 !== 0 || !BASE64.test(base64)) return fail("Base64 内容无效");
  return { ok: true, mime, base64 };
}

/** The decoded bytes of a parsed input. */
export function decodeBase64Input(text: string): Outcome<{ mime: string; bytes: Uint8Array<ArrayBuffer> }> {
  const parsed = parseBase64Input(text);
  if (!parsed.ok) return parsed;
  const bytes = base64ToBytes(parsed.base64);
  return bytes ? { ok: true, mime: parsed.mime, bytes } : fail("Base64 内容无效");
}

export function base64DownloadName(mime: string): string {
  return `from-base64.${extensionOf(mime)}`;
}
