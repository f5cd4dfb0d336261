import type { PDFDocumentProxy } from "pdfjs-dist/legacy/build/pdf.mjs";
import { fail, type Outcome } from "../result";
import { checkPdfBytes, loadErrorText } from "./pdfCommon";

export type PdfjsLib = typeof import("pdfjs-dist/legacy/build/pdf.mjs");
export type { PDFDocumentProxy };

/**
 * PDFs come from the user's files and may be crafted: pdf.js must never compile code that a
 * document carries (its fonts' drawing programs included).
 */
export const PDFJS_SAFE_OPTIONS = { isEvalSupported: false } as const;

let loaded: Promise<PdfjsLib> | undefined;

/**
 * The display library and its worker, loaded on first use. The worker is a file of the page's
 * own assets; its source is registered once per page load. The legacy build runs on older
 * web views as well as the current ones.
 */
export function loadPdfjs(): Promise<PdfjsLib> {
  loaded ??= Promise.all([import("pdfjs-dist/legacy/build/pdf.mjs"), import("pdfjs-dist/legacy/build/pdf.worker.min.mjs?url")]).then(
    ([lib, worker]) => {
      lib.GlobalWorkerOptions.workerSrc = worker.default;
      return lib;
    },
  );
  return loaded;
}

/** Opens a copy of the bytes (the worker takes over the buffer it is given) with evaluation off. */
export async function openPdfjs(bytes: Uint8Array, lib: Promise<PdfjsLib> | PdfjsLib = loadPdfjs()): Promise<Outcome<{ doc: PDFDocumentProxy }>> {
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
