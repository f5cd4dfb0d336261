import { fail, type Outcome } from "../result";

export const BARCODE_FORMATS = [
  { id: "CODE128", label: "Code128", rejected: "这个内容生成不了 Code128" },
  { id: "EAN13", label: "EAN-13", rejected: "EAN-13 需要 12 或 13 位数字" },
  { id: "EAN8", label: "EAN-8", rejected: "EAN-8 需要 7 或 8 位数字" },
  { id: "UPC", label: "UPC", rejected: "UPC 需要 11 或 12 位数字" },
  { id: "CODE39", label: "Code39", rejected: "Code39 只用大写字母、数字和少量符号" },
] as const;
export type BarcodeFormat = (typeof BARCODE_FORMATS)[number]["id"];

export const DEFAULT_BARCODE = { text: "VANTU-12345", format: "CODE128" as BarcodeFormat };
/** How the bars are drawn. */
export const BARCODE_STYLE = { displayValue: true, margin: 12, height: 80, background: "#ffffff", lineColor: "#111111" };

/** What "生成" encodes: the trimmed text, never empty. */
export function barcodeText(text: string): Outcome<{ text: string }> {
  const t = text.trim();
  return t ? { ok: true, text: t } : fail("先填要编码的内容");
}

/** The sentence shown when the library refuses a text in this format. */
export function barcodeRejected(format: BarcodeFormat): string {
  return BARCODE_FORMATS.find((f) => f.id === format)!.rejected;
}
