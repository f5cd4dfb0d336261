import { hexOf, utf8Bytes } from "../codec/bytes";
import { fail, type Outcome } from "../result";

export const HMAC_FAILED = "签名失败";

/** HMAC-SHA256 of the text's UTF-8 bytes under the key's UTF-8 bytes, as 64 hex digits. */
export async function hmacSha256Hex(key: string, text: string): Promise<Outcome<{ hex: string }>> {
  try {
    const k = await crypto.subtle.importKey(
      "raw",
      utf8Bytes(key),
      { name: "HMAC", hash: "SHA-256" },
      false,
      ["sign"],
    );
    const sig = await crypto.subtle.sign("HMAC", k, utf8Bytes(text));
    return { ok: true, hex: hexOf(new Uint8Array(sig)) };
  } catch {
    return fail(HMAC_FAILED);
  }
}
