import { hexOf, utf8Bytes } from "../codec/bytes";

export const TEXT_DIGESTS = ["md5", "sha-1", "sha-256", "sha-384", "sha-512"] as const;
export type TextDigest = (typeof TEXT_DIGESTS)[number];

/** The platform's name of each SHA digest. */
export const SHA_NAMES = {
  "sha-1": "SHA-1",
  "sha-256": "SHA-256",
  "sha-384": "SHA-384",
  "sha-512": "SHA-512",
} as const;

export async function loadMd5() {
  return (await import("js-md5")).md5;
}

/** Lower-case hex digest of the text's UTF-8 bytes (the text is not trimmed). */
export async function textDigest(text: string, algorithm: TextDigest): Promise<string> {
  const bytes = utf8Bytes(text);
  if (algorithm === "md5") return (await loadMd5())(bytes);
  const digest = await crypto.subtle.digest(SHA_NAMES[algorithm], bytes);
  return hexOf(new Uint8Array(digest));
}

/** A random version-4 UUID, built from secure bytes when the platform has no generator. */
export function newUuid(source: Pick<Crypto, "getRandomValues"> & Partial<Pick<Crypto, "randomUUID">> = crypto): string {
  if (typeof source.randomUUID === "function") return source.randomUUID();
  const b = source.getRandomValues(new Uint8Array(16));
  b[6] = (b[6] & 0x0f) | 0x40;
  b[8] = (b[8] & 0x3f) | 0x80;
  const hex = hexOf(b);
  return `${hex.slice(0, 8)}-${hex.slice(8, 12)}-${hex.slice(12, 16)}-${hex.slice(16, 20)}-${hex.slice(20)}`;
}
