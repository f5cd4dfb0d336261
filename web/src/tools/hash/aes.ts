import { base64ToBytes, bytesToBase64, utf8Bytes, utf8Text } from "../codec/bytes";
import { fail, type Outcome } from "../result";

export const AES_SALT_BYTES = 16;
export const AES_IV_BYTES = 12;
export const PBKDF2_ITERATIONS = 100000;
export const AES_BAD_INPUT = "密码错误或密文损坏";

async function deriveKey(password: string, salt: Uint8Array<ArrayBuffer>): Promise<CryptoKey> {
  const base = await crypto.subtle.importKey("raw", utf8Bytes(password), "PBKDF2", false, ["deriveKey"]);
  return crypto.subtle.deriveKey(
    { name: "PBKDF2", hash: "SHA-256", salt, iterations: PBKDF2_ITERATIONS },
    base,
    { name: "AES-GCM", length: 256 },
    false,
    ["encrypt", "decrypt"],
  );
}

/** Base64 of salt, IV and the AES-GCM output (ciphertext then tag), with the given salt and IV. */
export async function aesEncryptWith(
  plain: string,
  password: string,
  salt: Uint8Array<ArrayBuffer>,
  iv: Uint8Array<ArrayBuffer>,
): Promise<Outcome<{ output: string }>> {
  if (!plain) return fail("请输入明文");
  if (!password) return fail("请输入密码");
  try {
    const key = await deriveKey(password, salt);
    const sealed = new Uint8Array(await crypto.subtle.encrypt({ name: "AES-GCM", iv }, key, utf8Bytes(plain)));
    const joined = new Uint8Array(salt.length + iv.length + sealed.length);
    joined.set(salt, 0);
    joined.set(iv, salt.length);
    joined.set(sealed, salt.length + iv.length);
    return { ok: true, output: bytesToBase64(joined) };
  } catch (e) {
    return fail((e instanceof Error && e.message) || "加密失败");
  }
}

/** Encrypts with a fresh random salt and IV each time. */
export function aesEncrypt(plain: string, password: string): Promise<Outcome<{ output: string }>> {
  const salt = crypto.getRandomValues(new Uint8Array(AES_SALT_BYTES));
  const iv = crypto.getRandomValues(new Uint8Array(AES_IV_BYTES));
  return aesEncryptWith(plain, password, salt, iv);
}

export async function aesDecrypt(encrypted: string, password: string): Promise<Outcome<{ output: string }>> {
  const input = encrypted.trim();
  if (!input) return fail("请输入密文");
  if (!password) return fail("请输入密码");
  const bytes = base64ToBytes(input);
  if (!bytes || bytes.length <= AES_SALT_BYTES + AES_IV_BYTES) return fail(AES_BAD_INPUT);
  try {
    const salt = bytes.slice(0, AES_SALT_BYTES);
    const iv = bytes.slice(AES_SALT_BYTES, AES_SALT_BYTES + AES_IV_BYTES);
    const key = await deriveKey(password, salt);
    const plain = await crypto.subtle.decrypt({ name: "AES-GCM", iv }, key, bytes.slice(AES_SALT_BYTES + AES_IV_BYTES));
    return { ok: true, output: utf8Text(new Uint8Array(plain)) };
  } catch {
    return fail(AES_BAD_INPUT);
  }
}
