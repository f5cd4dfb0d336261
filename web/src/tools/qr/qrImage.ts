import { failureText, loadQrCode } from "@/tools/kit";
import { fail, type Outcome } from "../result";
import { QR_DEFAULTS, qrText, type QrRequest } from "./qrcode";

/** A QR image of the trimmed text as a PNG data URL, drawn by the qrcode library. */
export async function renderQr(text: string, options: Partial<Omit<QrRequest, "text">> = {}): Promise<Outcome<{ dataUrl: string }>> {
  const checked = qrText(text);
  if (!checked.ok) return checked;
  const { level, margin, width, dark, light } = { ...QR_DEFAULTS, ...options };
  try {
    const qrcode = await loadQrCode();
    const dataUrl = await qrcode.toDataURL(checked.text, { errorCorrectionLevel: level, margin, width, color: { dark, light } });
    return { ok: true, dataUrl };
  } catch (error) {
    return fail(failureText(error, "生成失败"));
  }
}

/** The bytes behind a base64 data URL, as a blob of its type. */
export function dataUrlBlob(dataUrl: string): Blob {
  const comma = dataUrl.indexOf(",");
  const type = /^data:([^;,]+)/.exec(dataUrl)?.[1] ?? "application/octet-stream";
  const binary = atob(dataUrl.slice(comma + 1));
  return new Blob([Uint8Array.from(binary, (c) => c.charCodeAt(0))], { type });
}
