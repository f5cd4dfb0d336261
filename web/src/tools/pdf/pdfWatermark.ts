import { fail, type Outcome } from "../result";
import { parsePageRange } from "./pageRange";
import { errorText, loadPdfLib, openPdf, pageCountOf } from "./pdfCommon";

export const WATERMARK_INTRO = "本机加水印，不上传";
export const WATERMARK_FILE = "加水印.pdf";
export type WatermarkPosition =
  | "top-left"
  | "top-center"
  | "top-right"
  | "middle-left"
  | "center"
  | "middle-right"
  | "bottom-left"
  | "bottom-center"
  | "bottom-right";
export type PdfWatermarkSettings = {
  text: string;
  size: number;
  opacity: number;
  color: string;
  position: WatermarkPosition;
  rotation: number;
  range: string;
};
export const DEFAULT_PDF_WATERMARK: PdfWatermarkSettings = {
  text: "Vantu",
  size: 48,
  opacity: 0.3,
  color: "#999999",
  position: "center",
  rotation: -30,
  range: "",
};
export const PDF_WATERMARK_POSITIONS: { id: WatermarkPosition; label: string }[] = [
  { id: "top-left", label: "左上" },
  { id: "top-center", label: "上中" },
  { id: "top-right", label: "右上" },
  { id: "middle-left", label: "左中" },
  { id: "center", label: "正中" },
  { id: "middle-right", label: "右中" },
  { id: "bottom-left", label: "左下" },
  { id: "bottom-center", label: "下中" },
  { id: "bottom-right", label: "右下" },
];
const MARGIN = 36;

/** "#RRGGBB" (the "#" optional; empty means #999999) as channels from 0 to 1. */
export function readColour(text: string): Outcome<{ r: number; g: number; b: number }> {
  const hex = (text.trim() || "#999999").replace(/^#/, "");
  if (!/^[0-9a-f]{6}$/i.test(hex)) return fail("颜色格式应为 #RRGGBB");
  const channel = (i: number) => parseInt(hex.slice(i, i + 2), 16) / 255;
  return { ok: true, r: channel(0), g: channel(2), b: channel(4) };
}

/** The text's starting point on a W × H page for a text w wide and s high. */
export function watermarkPoint(position: WatermarkPosition, W: number, H: number, w: number, s: number): { x: number; y: number } {
  const [row, col] = position === "center" ? ["middle", "center"] : position.split("-");
  const x = col === "left" ? MARGIN : col === "center" ? (W - w) / 2 : W - MARGIN - w;
  const y = row === "top" ? H - MARGIN - s : row === "middle" ? (H - s) / 2 : MARGIN;
  return { x, y };
}

const clamp = (v: number, lo: number, hi: number) => Math.min(hi, Math.max(lo, v));

/** Draws the text once on every selected page; the page count of the whole file comes back. */
export async function watermarkPdf(bytes: Uint8Array, settings: PdfWatermarkSettings): Promise<Outcome<{ bytes: Uint8Array; pages: number }>> {
  const text = settings.text.trim() || "Vantu";
  const colour = readColour(settings.color);
  if (!colour.ok) return colour;
  const size = clamp(settings.size || 48, 6, 200);
  const opacity = clamp(Number.isNaN(settings.opacity) ? DEFAULT_PDF_WATERMARK.opacity : settings.opacity, 0, 1);
  const angle = Number.isNaN(settings.rotation) ? 0 : settings.rotation;
  const { StandardFonts, rgb, degrees } = await loadPdfLib();
  const opened = await openPdf(bytes);
  if (!opened.ok) return opened;
  const doc = opened.doc;
  const count = pageCountOf(doc);
  if (!count.ok) return count;
  const range = parsePageRange(settings.range, count.pages);
  if (!range.ok) return range;
  try {
    const font = await doc.embedFont(StandardFonts.Helvetica);
    const w = font.widthOfTextAtSize(text, size);
    for (const n of range.pages) {
      const page = doc.getPage(n - 1);
      const { x, y } = watermarkPoint(settings.position, page.getWidth(), page.getHeight(), w, size);
      page.drawText(text, { x, y, size, font, color: rgb(colour.r, colour.g, colour.b), opacity, rotate: degrees(angle) });
    }
    return { ok: true, bytes: await doc.save(), pages: count.pages };
  } catch (e) {
    return fail(errorText(e, "加水印失败"));
  }
}
