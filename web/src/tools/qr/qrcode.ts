import { fail, type Outcome } from "../result";

export type QrLevel = "L" | "M" | "Q" | "H";
export type QrRequest = { text: string; level: QrLevel; margin: number; width: number; dark: string; light: string };

export const QR_LEVELS: QrLevel[] = ["L", "M", "Q", "H"];
export const QR_DEFAULTS: Omit<QrRequest, "text"> = { level: "M", margin: 2, width: 256, dark: "#000000", light: "#ffffff" };
export const QR_EMPTY = "请输入要编码的内容";
export const QR_NOT_FOUND = "这张图里没认出二维码";

/** The text a QR image is made of: trimmed, and never empty. */
export function qrText(text: string): Outcome<{ text: string }> {
  const t = text.trim();
  return t ? { ok: true, text: t } : fail(QR_EMPTY);
}
