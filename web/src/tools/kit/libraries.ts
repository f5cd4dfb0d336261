// The heavy libraries of the tools. Each one is a chunk of its own, fetched the first time a
// tool needs it and reused afterwards; a failed fetch is forgotten so the next use tries again.

import { ensureStreamIteration } from "@/tools/kit/streamIteration";

export function loadOnce<T>(load: () => Promise<T>): () => Promise<T> {
  let pending: Promise<T> | null = null;
  return () => {
    pending ??= load().catch((error: unknown) => {
      pending = null;
      throw error;
    });
    return pending;
  };
}

/** pdf.js with its worker; the worker's address is set once per page load. */
export const loadPdfJs = loadOnce(async () => {
  ensureStreamIteration();
  const [pdfjs, worker] = await Promise.all([
    import("pdfjs-dist"),
    import("pdfjs-dist/build/pdf.worker.min.mjs?url"),
  ]);
  pdfjs.GlobalWorkerOptions.workerSrc = worker.default;
  return pdfjs;
});

export const loadPdfLib = loadOnce(() => import("pdf-lib"));
export const loadSheetJs = loadOnce(() => import("xlsx"));
export const loadJsZip = loadOnce(async () => (await import("jszip")).default);
export const loadExifr = loadOnce(async () => (await import("exifr")).default);
export const loadJsQr = loadOnce(async () => (await import("jsqr")).default);


/** The Chinese conversion tables (their full build). */
export const loadOpenCC = loadOnce(() => import("opencc-js"));
export const loadPinyinPro = loadOnce(() => import("pinyin-pro"));

/** The HTML-to-Markdown converter with its GitHub-flavoured rules. */
export const loadTurndown = loadOnce(async () => {
  const [turndown, gfm] = await Promise.all([import("turndown"), import("turndown-plugin-gfm")]);
  return { TurndownService: turndown.default, gfm: gfm.gfm };
});

export const loadQrCode = loadOnce(() => import("qrcode"));
export const loadJsBarcode = loadOnce(async () => (await import("jsbarcode")).default);
