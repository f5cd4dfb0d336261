import { fail, type Outcome } from "../result";
import { base64ToBytes, bytesToBase64, utf8Bytes, utf8Text } from "./bytes";

export function base64EncodeUtf8(text: string): string {
  return bytesToBase64(utf8Bytes(text));
}

export function base64DecodeUtf8(text: string): Outcome<{ output: string }> {
  const input = text.trim();
  if (!input) return fail("请先输入 Base64");
  const bytes = base64ToBytes(input);
  if (!bytes) return fail("不是合法的 Base64");
  return { ok: true, output: utf8Text(bytes) };
}
