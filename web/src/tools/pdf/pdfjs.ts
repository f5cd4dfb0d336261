import type { PDFDocumentProxy } from "pdfjs-dist";
import { loadPdfJs } from "../kit/libraries";
import { fail, type Outcome } from "../result";
import { checkPdfBytes, loadErrorText } from "./pdfCommon";

export type PdfjsLib = typeof import("pdfjs-dist");
export type { PDFDocumentProxy };

/**
 * PDFs come from the user's files and may be crafted: pdf.js must never compile code that a
 * document carries (its fonts' drawing programs included).
 */
export const PDFJS_SAFE_OPTIONS = { isEvalSupported: false } as const;

/** Opens a copy of the bytes (the worker takes over the buffer it is given) with evaluation off. */
export async function openPdfjs(bytes: Uint8Array, lib: Promise<PdfjsLib> | PdfjsLib = loadPdfJs()): Promise<Outcome<{ doc: PDFDocumentProxy }>> {
  const size = checkPdfBytes(bytes);
  if (!size.ok) return size;
  try {
    const pdfjs = await lib;
    const doc = await pdfjs.getDocument({ data: bytes.slice(), ...PDFJS_SAFE_OPTIONS }).promise;
    return { ok: true, doc };
  } catch (e) {
    return fail(loadErrorText(e));
  }
}
